#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class HudMarker;
class NPCHealth;
class SphereCollider;

// Lights a character's on-screen marker while a living zombie's body is within its
// 5-unit trigger sphere and the character itself is alive.
class ZombieDetector : public Component {
 public:
  static constexpr float kDetectionRadius = 5.0f;

  Ref<HudMarker> hud;
  Ref<SphereCollider> sc;
  Ref<NPCHealth> npcHealth;

  static void Reflect(TypeBuilder<ZombieDetector>& t);
  void Awake() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};
