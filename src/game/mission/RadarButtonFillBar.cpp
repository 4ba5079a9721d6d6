#include "game/mission/RadarButtonFillBar.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void RadarButtonFillBar::Reflect(TypeBuilder<RadarButtonFillBar>& t) {
  t.Field("fillBar", &RadarButtonFillBar::fillBar)
      .Field("reduceAmount", &RadarButtonFillBar::reduceAmount)
      .Operation("ClickRadar", &RadarButtonFillBar::ClickRadar);
}

void RadarButtonFillBar::Start() {
  if (!fillBar) {
    Log::Error("No radar fill bar found!");
    Debug::Break();
  }
  radarButton = entity().Get<Button>();
}

void RadarButtonFillBar::ClickRadar() {}

void RadarButtonFillBar::Update() {}
