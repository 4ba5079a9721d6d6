/*
 * Draws a chest's reward at the start, credits it to the saved balance when AddReward is called,
 * and presents it on a panel that pauses the game. Start must run before AddReward, because the
 * amount is drawn there. Open stops time and CloseBox starts it again, so the two belong together.
 */
#include "game/economy/ChestBox.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "platform/random/Random.h"

void ChestBox::Reflect(TypeBuilder<ChestBox>& t) {
  t.Field("chestType", &ChestBox::chestType)
      .Field("rewardedCanvas", &ChestBox::rewardedCanvas)
      .Field("rewardText", &ChestBox::rewardText)
      .Field("rewardSound", &ChestBox::rewardSound)
      .Field("chestAnimator", &ChestBox::chestAnimator)
      .Field("minChestReward", &ChestBox::minChestReward, FieldRange{0, 1e6})
      .Field("maxChestReward", &ChestBox::maxChestReward, FieldRange{0, 1e6})
      .Field("chestBoxCanvasAnim", &ChestBox::chestBoxCanvasAnim)
      .Field("reward", &ChestBox::reward)
      .Operation("AddReward", &ChestBox::AddReward)
      .Operation("CloseBox", &ChestBox::CloseBox);
}

void ChestBox::Start() {
  SaveManager::Instance().state.secreteBoxReward = 0;
  if (rewardedCanvas) rewardedCanvas->SetActive(false);
  // Drawn once and kept, so repeated calls to AddReward pay the same amount and the panel shows
  // what was credited.
  reward = platform::DefaultRandom().Range(minChestReward, maxChestReward);
}

void ChestBox::AddReward() {
  SaveManager& save = SaveManager::Instance();
  save.state.secreteBoxReward = reward;
  if (chestType == ChestType::Gold) save.state.golds += reward;
  else save.state.cash += reward;
  // Without a panel the routine is not started: it would stop time with nothing on screen to
  // close.
  if (rewardedCanvas) StartRoutine(Open());
  if (rewardSound) rewardSound->Play();
  // The credit is saved right here, so it does not depend on the opening routine reaching its end.
  save.Save();
}

void ChestBox::CloseBox() {
  // Undoes the zero time scale set at the end of Open; hiding the chest alone would leave the game
  // paused.
  Time::SetTimeScale(1.0f);
  entity().SetActive(false);
}

Routine ChestBox::Open() {
  if (chestAnimator) chestAnimator->SetTrigger("IsOpen");
  co_await WaitSeconds{0.5f};
  if (rewardedCanvas) rewardedCanvas->SetActive(true);
  if (chestBoxCanvasAnim) chestBoxCanvasAnim->SetTrigger("IsOpen");
  if (rewardText) rewardText->SetText(std::to_string(reward));
  Time::SetTimeScale(0.0f);
}
