/*
 * Polls each frame until the controller can name its level, then copies the title and details into
 * whichever texts are set.
 */
#include "game/mission/MissionBriefing.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/content/Level.h"
#include "game/mission/GameManager.h"

void MissionBriefing::Reflect(TypeBuilder<MissionBriefing>& t) {
  t.Field("titleText", &MissionBriefing::titleText).Field("detailsText", &MissionBriefing::detailsText);
}

void MissionBriefing::Update() {
  const GameManager* manager = FindObjectOfType<GameManager>();
  const Level* level = manager ? manager->level() : nullptr;
  if (!level) return;
  if (titleText) titleText->SetText(level->levelTitle);
  if (detailsText) detailsText->SetText(level->levelDetails);
  // Disabling itself ends the polling, so the texts are written once.
  SetEnabled(false);
}
