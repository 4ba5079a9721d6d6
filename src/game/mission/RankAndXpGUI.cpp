#include "game/mission/RankAndXpGUI.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"

void RankAndXpGUI::Reflect(TypeBuilder<RankAndXpGUI>& t) {
  t.Field("rankText", &RankAndXpGUI::rankText).Field("fillBar", &RankAndXpGUI::fillBar);
}

// A fresh record has no threshold yet (0): its bar shows empty rather than a ratio of nothing.
void RankAndXpGUI::Start() {
  const SaveState& state = SaveManager::Instance().state;
  if (rankText) rankText->SetText(std::to_string(state.currentRank));
  if (fillBar) fillBar->SetFillAmount(state.currentXP > 0.0f ? state.previousXP / state.currentXP : 0.0f);
}
