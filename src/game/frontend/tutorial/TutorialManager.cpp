#include "game/frontend/tutorial/TutorialManager.h"

void TutorialManager::Reflect(TypeBuilder<TutorialManager>& t) { t.Field("tutorial", &TutorialManager::tutorial_); }

void TutorialManager::Start() {
  tutorial_.GrabNPCs();
  tutorial_.InstantiateIndicators();
}
