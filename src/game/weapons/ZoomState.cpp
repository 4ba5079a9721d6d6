#include "game/weapons/ZoomState.h"

#include "game/mission/GameManager.h"

namespace {
// The look turns half as fast per swipe through the scope as in the open view.
constexpr int kZoomedSensitivity = 2;
constexpr int kOpenSensitivity = 1;
}  // namespace

void ZoomState::Reflect(TypeBuilder<ZoomState>& t) {
  t.Field("isInZoomState", &ZoomState::isInZoomState)
      .Operation("ZoomButtonDown", &ZoomState::ZoomButtonDown)
      .Operation("ZoomButtonUp", &ZoomState::ZoomButtonUp);
}

void ZoomState::ZoomButtonDown() {
  isInZoomState = !isInZoomState;
  GameManager::Instance().SetTouchSensitivity(isInZoomState ? kZoomedSensitivity : kOpenSensitivity);
}
