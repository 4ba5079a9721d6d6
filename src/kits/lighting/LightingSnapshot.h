#pragma once

#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

// One light of a snapshot, placed relative to the snapshot's entity.
struct StoredLight {
  LightType lightType = LightType::Directional;
  glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  float range = 10.0f;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  static void Reflect(TypeBuilder<StoredLight>& t);
};

// A scene's lighting stored with a template (an environment, a level): its ambient
// colour, its fog and its lights. Applying snapshots makes them the scene's lighting:
// each one's lights are made under its own entity (replacing what it applied before),
// every other light of the loaded scenes is switched off when `replaceSceneLights` is
// set, and the last snapshot with `applyEnvironment` sets the scene's ambient and fog
// (on the scene's render settings, or on new ones under that snapshot when it has none).
class LightingSnapshot : public Component {
 public:
  bool applyEnvironment = true;
  glm::vec4 ambientColor = RenderSettings::kDefaultAmbient;
  FogMode fogMode = FogMode::None;
  glm::vec4 fogColor{0.5f, 0.55f, 0.6f, 1.0f};
  float fogStart = 30.0f;
  float fogEnd = 300.0f;
  float fogDensity = 0.01f;
  std::vector<StoredLight> lights;
  bool replaceSceneLights = true;

  // Stores the loaded scenes' current lighting: the first enabled render settings
  // (defaults without any) and every enabled light but those snapshots applied.
  void Capture();
  void Apply();
  // Applies the snapshots together, in order; absent entries are skipped.
  static void ApplyAll(std::span<LightingSnapshot* const> snapshots);

  static void Reflect(TypeBuilder<LightingSnapshot>& t);

 private:
  void MakeLights();
  void SetEnvironment() const;
  Ref<Entity> applied_;  // the lights this snapshot made last
};

// Marks the entity holding the lights a snapshot applied, so that capturing and
// replacing the scene's lights leave them alone.
class AppliedLighting : public Component {
 public:
  static void Reflect(TypeBuilder<AppliedLighting>& t) {}
};
