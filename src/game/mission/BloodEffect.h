#pragma once

#include <memory>

#include "engine/core/Reflection.h"
#include "game/core/Singleton.h"

class Prefab;
struct RaycastHit;

// Spawns a short-lived blood effect on a hit character, following it.
class BloodEffect : public Singleton<BloodEffect> {
 public:
  static constexpr float kEffectLifetime = 2.0f;  // seconds of game time

  std::shared_ptr<Prefab> bloodEffect;

  static void Reflect(TypeBuilder<BloodEffect>& t);

  void GenerateBloodEffect(const RaycastHit& hit);
};
