#pragma once

#include <array>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

enum class FogMode { None, Linear, Exponential, ExponentialSquared };

template <>
struct EnumNames<FogMode> {
  static constexpr std::array<std::pair<FogMode, const char*>, 4> names{
      {{FogMode::None, "none"},
       {FogMode::Linear, "linear"},
       {FogMode::Exponential, "exponential"},
       {FogMode::ExponentialSquared, "exponentialSquared"}}};
};

// A scene's ambient light and fog; one per scene (the first enabled one counts).
// Linear fog goes from clear at `fogStart` to full at `fogEnd`; exponential fog
// thickens with `fogDensity`.
class RenderSettings : public Component {
 public:
  static inline const glm::vec4 kDefaultAmbient{0.36f, 0.38f, 0.44f, 1.0f};  // also for scenes without settings
  glm::vec4 ambientColor = kDefaultAmbient;
  FogMode fogMode = FogMode::None;
  glm::vec4 fogColor{0.5f, 0.55f, 0.6f, 1.0f};
  float fogStart = 30.0f;
  float fogEnd = 300.0f;
  float fogDensity = 0.01f;

  static void Reflect(TypeBuilder<RenderSettings>& t);
  void OnEnable() override;
  void OnDisable() override;
};
