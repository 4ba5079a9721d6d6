/*
 * Copies the loaded scenes' ambient colour, fog and lights into a snapshot, and rebuilds them
 * later under the snapshot's entity. `Apply` hands a one-element span to `ApplyAll`, so one
 * snapshot and many take the same path: make the lights, switch off the others, then set the
 * environment. That order matters, as the last two steps rely on `applied_`, which `MakeLights`
 * sets. The `AppliedLighting` marker on each root tells made lights from the scene's own.
 */
#include "kits/lighting/LightingSnapshot.h"

#include <algorithm>

#include "engine/core/World.h"

void StoredLight::Reflect(TypeBuilder<StoredLight>& t) {
  t.Field("lightType", &StoredLight::lightType)
      .Field("color", &StoredLight::color)
      .Field("intensity", &StoredLight::intensity, {0.0, 1e4})
      .Field("range", &StoredLight::range, {0.0, 1e5})
      .Field("position", &StoredLight::position)
      .Field("rotation", &StoredLight::rotation);
}

// `applied_` is not among the reflected fields: it refers to the result of the last apply and is
// no part of the stored lighting.
void LightingSnapshot::Reflect(TypeBuilder<LightingSnapshot>& t) {
  t.Field("applyEnvironment", &LightingSnapshot::applyEnvironment)
      .Field("ambientColor", &LightingSnapshot::ambientColor)
      .Field("fogMode", &LightingSnapshot::fogMode)
      .Field("fogColor", &LightingSnapshot::fogColor)
      .Field("fogStart", &LightingSnapshot::fogStart)
      .Field("fogEnd", &LightingSnapshot::fogEnd)
      .Field("fogDensity", &LightingSnapshot::fogDensity, {0.0, 10.0})
      .Field("lights", &LightingSnapshot::lights)
      .Field("replaceSceneLights", &LightingSnapshot::replaceSceneLights)
      .Operation("Capture", &LightingSnapshot::Capture)
      .Operation("Apply", &LightingSnapshot::Apply);
}

namespace {

// The marker sits on the root and each light on a child entity, so the test has to go up the
// hierarchy.
bool MadeBySnapshot(const Light& light) { return light.entity().GetInParent<AppliedLighting>() != nullptr; }

// The render settings that count: the first enabled ones of the loaded scenes.
RenderSettings* SceneSettings() {
  for (RenderSettings* candidate : FindObjectsOfType<RenderSettings>()) {
    if (candidate->isActiveAndEnabled()) return candidate;
  }
  return nullptr;
}

}  // namespace

void LightingSnapshot::Capture() {
  // Used when no enabled settings exist, so that every field is overwritten and nothing of an
  // earlier capture remains.
  const RenderSettings defaults;
  const RenderSettings* found = SceneSettings();
  const RenderSettings* settings = found ? found : &defaults;
  ambientColor = settings->ambientColor;
  fogMode = settings->fogMode;
  fogColor = settings->fogColor;
  fogStart = settings->fogStart;
  fogEnd = settings->fogEnd;
  fogDensity = settings->fogDensity;

  lights.clear();
  const Transform& origin = transform();
  // Takes the snapshot's own rotation out of each light's. With the snapshot turned 30 degrees
  // about Y and a light turned 90 about Y, 60 is stored; `MakeLights` sets it as a local rotation,
  // so the lighting turns with the entity.
  const glm::quat toLocal = glm::inverse(origin.Rotation());
  for (Light* light : FindObjectsOfType<Light>()) {
    if (!light->isActiveAndEnabled() || MadeBySnapshot(*light)) continue;
    lights.push_back({light->lightType, light->color, light->intensity, light->range,
                      origin.InverseTransformPoint(light->transform().Position()),
                      toLocal * light->transform().Rotation()});
  }
}

void LightingSnapshot::Apply() {
  LightingSnapshot* self = this;
  ApplyAll(std::span<LightingSnapshot* const>(&self, 1));
}

void LightingSnapshot::MakeLights() {
  // The earlier root goes first, so applying twice does not double the lights.
  if (applied_) Destroy(applied_.Get());
  Entity* root = CreateEntity("Applied lighting", &entity());
  root->Add<AppliedLighting>();
  applied_ = root;
  for (const StoredLight& stored : lights) {
    Entity* holder = CreateEntity("Light", root);
    holder->transform().SetLocalPosition(stored.position);
    holder->transform().SetLocalRotation(stored.rotation);
    auto* light = holder->Add<Light>();
    light->lightType = stored.lightType;
    light->color = stored.color;
    light->intensity = stored.intensity;
    light->range = stored.range;
  }
}

// Needs `MakeLights` to have run on this snapshot: without enabled settings in the scene, new ones
// are added to the entity in `applied_`.
void LightingSnapshot::SetEnvironment() const {
  RenderSettings* settings = SceneSettings();
  if (!settings) settings = applied_->Add<RenderSettings>();
  settings->ambientColor = ambientColor;
  settings->fogMode = fogMode;
  settings->fogColor = fogColor;
  settings->fogStart = fogStart;
  settings->fogEnd = fogEnd;
  settings->fogDensity = fogDensity;
}

void LightingSnapshot::ApplyAll(std::span<LightingSnapshot* const> snapshots) {
  bool replace = false;
  const LightingSnapshot* environment = nullptr;
  // All lights are made before any is switched off, so every listed `applied_` is current when the
  // second loop compares against it. One snapshot asking for replacement is enough, and the lights
  // of the other listed snapshots still stay on.
  for (LightingSnapshot* snapshot : snapshots) {
    if (!snapshot) continue;
    snapshot->MakeLights();
    replace = replace || snapshot->replaceSceneLights;
    if (snapshot->applyEnvironment) environment = snapshot;
  }
  if (replace) {
    for (Light* light : FindObjectsOfType<Light>()) {
      if (!light->isActiveAndEnabled() || light->destroyQueued()) continue;
      const auto* made = light->entity().GetInParent<AppliedLighting>();
      // The marker alone does not spare a light: one made by a snapshot outside the span is
      // switched off like the scene's own.
      const bool ours = made && std::any_of(snapshots.begin(), snapshots.end(), [made](LightingSnapshot* s) {
                          return s && s->applied_.Get() == &made->entity();
                        });
      if (!ours) light->SetEnabled(false);
    }
  }
  if (environment) environment->SetEnvironment();
}
