/*
 * Turns a left click into a ray, a log line, an effect and a score. Start folds the layer names
 * into the mask that Fire gives to the raycast. Fire then looks upward from the struck entity for
 * a SandboxWounds, which decides the effect and whether the hit scores. The counters feed the
 * report at the end of the run.
 */
#include "demos/sandbox/SandboxShooter.h"

#include <cmath>
#include <cstdio>

#include <glm/gtc/quaternion.hpp>

#include "demos/sandbox/SandboxWounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace {

// Turns an effect so its forward (-Z), the way its particles fly, leaves the surface.
glm::quat FacingAway(const glm::vec3& normal) {
  // For a nearly vertical normal, the usual up vector would be parallel to the view direction and
  // leave the rotation undefined, so Z takes its place.
  const glm::vec3 up = std::abs(normal.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  return glm::quatLookAt(glm::normalize(normal), up);
}

}  // namespace

void SandboxShooter::Reflect(TypeBuilder<SandboxShooter>& t) {
  t.Field("shotSound", &SandboxShooter::shotSound)
      .Field("bloodEffect", &SandboxShooter::bloodEffect)
      .Field("impactEffect", &SandboxShooter::impactEffect)
      .Field("hitLayers", &SandboxShooter::hitLayers)
      .Field("range", &SandboxShooter::range);
}

void SandboxShooter::Start() {
  layerMask_ = 0;
  for (const std::string& name : hitLayers) {
    const int layer = Layers::NameToLayer(name);
    // Each layer sets one bit: layers 0 and 3 give 1 + 8 = 9. An unknown name is logged and
    // skipped, and the other names still count.
    if (layer >= 0) layerMask_ |= 1u << layer;
    else Log::Error("SandboxShooter: no layer named \"" + name + "\"");
  }
}

void SandboxShooter::Update() {
  if (Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverUi()) Fire(Input::mousePosition());
}

void SandboxShooter::Fire(glm::vec2 pointer) {
  const Camera* camera = ViewCamera();
  if (!camera) return;
  // Counted before the raycast, so a miss is still a shot; without a camera nothing is counted or
  // played.
  ++shots_;
  if (auto* source = Get<AudioSource>(); source && shotSound) source->PlayOneShot(shotSound);
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay(pointer), &hit, range, layerMask_)) {
    Log::Info("sandbox: shot hit nothing");
    return;
  }
  Entity& part = *hit.entity();
  SandboxWounds* wounds = part.GetInParent<SandboxWounds>();
  Report(hit, wounds);
  SpawnEffect(wounds ? bloodEffect : impactEffect, hit);
  // Tested after the log and effect, so a character already down still bleeds but no longer
  // scores.
  if (!wounds || wounds->down()) return;
  ++characterHits_;
  if (wounds->IsHead(part)) ++headHits_;
  // Comes after the down test and the counting, so the shot that fells a character is still
  // scored.
  wounds->TakeHit(part);
}

Camera* SandboxShooter::ViewCamera() const {
  // A camera on the shooter's own entity takes precedence over the main one.
  if (Camera* own = Get<Camera>()) return own;
  return Camera::main();
}

// "Zombie 3/Head at 17.7 m" for a character's part, "Ground at 9.2 m" for anything else.
void SandboxShooter::Report(const RaycastHit& hit, const SandboxWounds* character) const {
  const Entity& part = *hit.entity();
  // When the collider sits on the character's root, the name is printed once, not as "name/name".
  const bool characterPart = character && &character->entity() != &part;
  const std::string name = characterPart ? character->entity().name + "/" + part.name : part.name;
  char distance[32];
  std::snprintf(distance, sizeof distance, "%.1f", hit.distance);
  Log::Info("sandbox: shot hit " + name + " at " + distance + " m");
}

void SandboxShooter::SpawnEffect(const std::shared_ptr<Prefab>& effect, const RaycastHit& hit) const {
  if (effect) Instantiate(*effect, hit.point, FacingAway(hit.normal));
}
