#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflection.h"

class Camera;
class SandboxWounds;
struct RaycastHit;

// The sandbox's gun, on the camera: a left click (or tap) that the UI does not
// take casts a ray from the camera through the pointer against the layers in
// `hitLayers`, logs what it hit and how far, plays `shotSound` on the camera's
// AudioSource and leaves `bloodEffect` at a character's wound (a SandboxWounds
// above the collider hit) or `impactEffect` anywhere else.
// Scene form: {"type": "SandboxShooter", "shotSound": "audio/gunshot.json",
//              "bloodEffect": "prefabs/effects/blood_spurt.json", "hitLayers": ["Default"]}
class SandboxShooter : public Component {
 public:
  std::shared_ptr<AudioClip> shotSound;
  std::shared_ptr<Prefab> bloodEffect;
  std::shared_ptr<Prefab> impactEffect;
  std::vector<std::string> hitLayers{"Default"};
  float range = 200.0f;

  static void Reflect(TypeBuilder<SandboxShooter>& t);
  void Start() override;
  void Update() override;

  // Fires through a screen pixel (origin bottom-left), as a click there does.
  void Fire(glm::vec2 pointer);

  int shots() const { return shots_; }
  // Shots that struck a standing character, and those of them on the head.
  int characterHits() const { return characterHits_; }
  int headHits() const { return headHits_; }

 private:
  Camera* ViewCamera() const;
  void Report(const RaycastHit& hit, const SandboxWounds* character) const;
  void SpawnEffect(const std::shared_ptr<Prefab>& effect, const RaycastHit& hit) const;

  uint32_t layerMask_ = 0;
  int shots_ = 0;
  int characterHits_ = 0;
  int headHits_ = 0;
};
