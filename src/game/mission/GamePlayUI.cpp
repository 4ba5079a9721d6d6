/*
 * Turns the mission controller's requests into panel switches and text updates. The main panels go
 * through ShowOnly, which clears the others and the campaign panel, so a new panel replaces
 * whatever was up before. The counter setters turn a number into a string and hand it to the text
 * helper, which drops repeats. Beyond its own references the code reads the controller's completed
 * flag, which blocks the failure panel, and the radar error panel also drives the global time
 * scale.
 */
#include "game/mission/GamePlayUI.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/mission/GameManager.h"

namespace {
// Switches the Canvas component and leaves the entity itself active; a panel entity without a
// Canvas is left untouched.
void ShowPanel(Entity* panel, bool show) {
  if (!panel) return;
  if (auto* canvas = panel->Get<Canvas>()) canvas->SetEnabled(show);
}

// The counters are refreshed every frame: an unchanged text is left alone.
void Show(Text* text, const std::string& value) {
  if (text && text->text != value) text->SetText(value);
}

// Switches the whole entity rather than a canvas on it.
void ShowEntity(Entity* entity, bool show) {
  if (entity) entity->SetActive(show);
}
}  // namespace

void GamePlayUI::Reflect(TypeBuilder<GamePlayUI>& t) {
  t.Field("LevelCompleteCanvas", &GamePlayUI::LevelCompleteCanvas)
      .Field("LevelFailedCanvas", &GamePlayUI::LevelFailedCanvas)
      .Field("LevelPausedCanvas", &GamePlayUI::LevelPausedCanvas)
      .Field("GamePlayCanvas", &GamePlayUI::GamePlayCanvas)
      .Field("radarErrorPanel", &GamePlayUI::radarErrorPanel)
      .Field("bulletCounterText", &GamePlayUI::bulletCounterText)
      .Field("campaignCompletedGUI", &GamePlayUI::campaignCompletedGUI)
      .Field("scopeButton", &GamePlayUI::scopeButton)
      .Field("levelRestartButton", &GamePlayUI::levelRestartButton)
      .Field("totalRewardText", &GamePlayUI::totalRewardText)
      .Field("sceretBox", &GamePlayUI::sceretBox)
      .Field("levelCompleteZombieCounter", &GamePlayUI::levelCompleteZombieCounter)
      .Field("zombieHeadshotText", &GamePlayUI::zombieHeadshotText)
      .Field("missionObjectiveText", &GamePlayUI::missionObjectiveText)
      .Field("radarSkillText", &GamePlayUI::radarSkillText)
      .Field("zombieCounterText", &GamePlayUI::zombieCounterText)
      .Field("humanCounterText", &GamePlayUI::humanCounterText)
      .Field("levelFailedReasonText", &GamePlayUI::levelFailedReasonText)
      .Field("rewardedAdButton", &GamePlayUI::rewardedAdButton);
}

void GamePlayUI::ShowOnly(Entity* shown) {
  for (Entity* panel : {LevelCompleteCanvas.Get(), LevelFailedCanvas.Get(), LevelPausedCanvas.Get(),
                        GamePlayCanvas.Get()}) {
    // The requested panel is skipped here, so one that is already up is not switched off and on
    // again.
    if (panel != shown) ShowPanel(panel, false);
  }
  ShowPanel(shown, true);
  // The campaign panel is a separate Canvas reference outside the loop, so it has to be cleared on
  // its own.
  if (campaignCompletedGUI) campaignCompletedGUI->SetEnabled(false);
}

void GamePlayUI::ActivateGamePlayCanvas(bool status) {
  // Clearing first means that a request for the game-play canvas also closes a pause or result
  // panel; with `status` false, none of the main panels is left showing.
  ShowOnly(nullptr);
  ShowPanel(GamePlayCanvas, status);
}

void GamePlayUI::ActivateLevelPause() { ShowOnly(LevelPausedCanvas); }

void GamePlayUI::ActivateLevelComplete(int totalZombieKilled, int sceretBoxReward, int totalHeadShots,
                                       const std::string& missionObjective, int totalCash) {
  ShowOnly(LevelCompleteCanvas);
  Show(missionObjectiveText, missionObjective);
  Show(zombieCounterText, std::to_string(totalZombieKilled));
  Show(sceretBox, std::to_string(sceretBoxReward));
  Show(zombieHeadshotText, std::to_string(totalHeadShots));
  // The kill count goes to a second text as well. The empty title still gets the separating space,
  // so 7 kills read " 7".
  SetZombieKilledCounter(totalZombieKilled, "");
  // The total is the box reward plus the cash: 50 and 200 show as 250.
  Show(totalRewardText, std::to_string(sceretBoxReward + totalCash));
}

void GamePlayUI::ActivateLevelFailed(const std::string& levelFailedReason, bool isTrailWeaponLevel) {
  // A human can still die after the last zombie; without this check the failure panel would
  // replace the completion panel.
  if (GameManager::Instance().isLevelCompeted) return;
  // A trail-weapon level offers no restart. The button is set both ways, so an ordinary level gets
  // it back.
  if (levelRestartButton) levelRestartButton->entity().SetActive(!isTrailWeaponLevel);
  Show(levelFailedReasonText, levelFailedReason);
  ShowOnly(LevelFailedCanvas);
}

void GamePlayUI::SetCampaignCompletedGUI(bool isShow) {
  // This must come first: ShowOnly also switches the campaign panel off and would undo the line
  // below.
  ShowOnly(nullptr);
  if (campaignCompletedGUI) campaignCompletedGUI->SetEnabled(isShow);
}

void GamePlayUI::SetScopeButton(bool isShow) { ShowEntity(scopeButton, isShow); }

void GamePlayUI::SetRewardedAdButton(bool status) {
  if (rewardedAdButton) rewardedAdButton->entity().SetActive(status);
}

void GamePlayUI::SetRadarErrorPanel(bool isShow) {
  // Returning before the time scale is touched matters: with no panel set, the world would freeze
  // with nothing on screen to explain it.
  if (!radarErrorPanel) return;
  Time::SetTimeScale(isShow ? 0.0f : 1.0f);
  radarErrorPanel->SetActive(isShow);
}

void GamePlayUI::SetZombieCounterText(int value) { Show(zombieCounterText, std::to_string(value)); }

void GamePlayUI::SetHumanCounterText(int value) { Show(humanCounterText, std::to_string(value)); }

void GamePlayUI::SetSkillText(Text* text, int value) { Show(text, std::to_string(value)); }

void GamePlayUI::SetText(Text* text, int value) { Show(text, std::to_string(value)); }

// Writes to the same text as the completion total, so the new amount replaces that sum.
void GamePlayUI::SetRewardedVideoReward(int value) { Show(totalRewardText, std::to_string(value)); }

void GamePlayUI::SetBulletText(const std::string& currentBullets, const std::string&) {
  Show(bulletCounterText, currentBullets);
}

void GamePlayUI::SetZombieKilledCounter(int value, const std::string& titleToShow) {
  Show(levelCompleteZombieCounter, titleToShow + " " + std::to_string(value));
}

void GamePlayUI::SetCashText(int value, const std::string& titleToShow) {
  // Shares its text with the box reward of the completion panel; the later call wins.
  Show(sceretBox, titleToShow + " " + std::to_string(value));
}

void GamePlayUI::SetMissionObjective(const std::string& text) { Show(missionObjectiveText, text); }
