#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

class LookArea;

// The root of the on-screen controls. Holds the class-wide touch-look sensitivity every
// look input is scaled by, and captures the pointer for mouse look (`capturePointer`)
// while `lookArea` (by default the first among its children) is shown and game time
// runs: a panel that freezes the game or hides the look area gives the cursor back.
// Turn `capturePointer` off where the mouse should stay a finger (a touch screen).
class OnScreenControls : public Component {
 public:
  static float touchSensitivity;

  bool capturePointer = true;
  Ref<LookArea> lookArea;

  static void Reflect(TypeBuilder<OnScreenControls>& t);
  void Start() override;
  void Update() override;
  void OnDisable() override;

  bool capturing() const { return capturing_; }

 private:
  void SetCapture(bool capture);
  bool capturing_ = false;
};
