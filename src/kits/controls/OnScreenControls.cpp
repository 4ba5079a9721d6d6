/*
 * Works out each frame whether the pointer should be captured and tells Input only when the answer
 * changes. `capturing_` remembers the last request, so OnDisable gives back only a capture this
 * component asked for.
 */
#include "kits/controls/OnScreenControls.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "kits/controls/ControlVisibility.h"
#include "kits/controls/LookArea.h"

float OnScreenControls::touchSensitivity = 0.06f;

void OnScreenControls::Reflect(TypeBuilder<OnScreenControls>& t) {
  t.Field("capturePointer", &OnScreenControls::capturePointer).Field("lookArea", &OnScreenControls::lookArea);
}

void OnScreenControls::Start() {
  if (!lookArea) lookArea = entity().GetInChildren<LookArea>(true);
}

void OnScreenControls::Update() {
  const LookArea* look = lookArea.Get();
  // Without a look area the pointer is left free.
  SetCapture(capturePointer && look && IsControlShown(*look) && Time::timeScale() > 0.0f);
}

void OnScreenControls::OnDisable() { SetCapture(false); }

void OnScreenControls::SetCapture(bool capture) {
  if (capture == capturing_) return;
  capturing_ = capture;
  Input::CapturePointer(capture);
}
