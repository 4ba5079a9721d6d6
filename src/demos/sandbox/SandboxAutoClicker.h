#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

class Camera;
class SandboxWounds;

// A stand-in trigger finger for runs without a player: every `interval`
// seconds of game time it clicks on a standing character through the input
// injection path a real click takes (pointer move, press, release on the next
// frame), so a SandboxShooter fires at it. It keeps to one victim until that
// one is down, then picks the standing character nearest the camera; every
// `headShotEvery`-th click goes for the head, the others for the body.
// With `onlyWithoutWindow` it clicks only when nothing is shown (headless
// runs and tests), leaving a windowed game to the player's mouse.
// Scene form: {"type": "SandboxAutoClicker", "interval": 2, "headShotEvery": 3}
class SandboxAutoClicker : public Component {
 public:
  float interval = 2.0f;
  int headShotEvery = 3;
  bool onlyWithoutWindow = true;

  static void Reflect(TypeBuilder<SandboxAutoClicker>& t);
  void Start() override;
  // Aims after the frame's movement and animation, so the click lands where
  // the victim stands when the next frame's Update casts the ray.
  void LateUpdate() override;

  int clicks() const { return clicks_; }

 private:
  bool Active() const;
  void Click(const Camera& camera);
  SandboxWounds* PickVictim(const Camera& camera);
  bool AimPoint(const Camera& camera, const SandboxWounds& victim, bool head, glm::vec2& pixel) const;

  Ref<SandboxWounds> victim_;
  float untilClick_ = 0.0f;
  bool releaseDue_ = false;
  int clicks_ = 0;
};
