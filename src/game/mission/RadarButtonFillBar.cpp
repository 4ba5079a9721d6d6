/*
 * Runs the radar button's cool-down from timings held by the see-through switch. ClickRadar finds
 * the switch, locks the button and fills the bar; Update drains the bar and unlocks the button.
 */
#include "game/mission/RadarButtonFillBar.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/characters/ChangeZombieShader.h"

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

void RadarButtonFillBar::ClickRadar() {
  czs = FindObjectOfType<ChangeZombieShader>();
  if (!czs) {
    Log::Error("The radar button found no see-through switch in the scene");
    return;
  }
  // Each click overwrites the scene's value.
  reduceAmount = czs->timeToReduce;
  if (radarButton) radarButton->SetInteractable(false);
  if (fillBar) fillBar->fillAmount = 1.0f;
}

void RadarButtonFillBar::Update() {
  // `czs` is empty until a click finds the switch, so nothing drains before that.
  if (!czs || !fillBar) return;
  // For example, 0.1 over 10 takes 0.01 a frame, about 100 frames for a full bar.
  if (fillBar->fillAmount > 0.0f) fillBar->fillAmount -= reduceAmount / czs->timeToReset;
  if (fillBar->fillAmount <= 0.0f && radarButton) radarButton->SetInteractable(true);
}
