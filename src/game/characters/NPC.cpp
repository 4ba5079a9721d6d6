/*
 * Keeps a character's health number, its bar and its reward marker in step. InitUI sets the
 * starting state, and TakeDamage then lowers the number and redraws the bar.
 */
#include "game/characters/NPC.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void NPC::Reflect(TypeBuilder<NPC>& t) {
  t.Field("health", &NPC::health, FieldRange{0, 1e9})
      .Field("damageReward", &NPC::damageReward)
      .Field("healthBar", &NPC::healthBar)
      .Field("damageRewardText", &NPC::damageRewardText)
      .Field("cashRewardTransform", &NPC::cashRewardTransform);
}

void NPC::InitUI() {
  currentHealth = health;
  SetDamageText();
  HealthBar();
  if (cashRewardTransform) {
    // The search includes inactive children, since the marker may already be hidden.
    for (Text* text : cashRewardTransform->GetAllInChildren<Text>(true)) text->PrepareGlyphs();
  }
  SetRewardStatus(false);
}

void NPC::SetDamageText() {
  if (damageRewardText) damageRewardText->SetText(std::to_string(damageReward));
}

void NPC::HealthBar() {
  // With health at 100 and 70 left the bar fills to 0.7; the test avoids dividing by zero.
  if (healthBar) healthBar->SetFillAmount(health > 0.0f ? currentHealth / health : 0.0f);
}

void NPC::SetRewardStatus(bool status) {
  if (cashRewardTransform) cashRewardTransform->SetActive(status);
}

void NPC::TakeDamage(float damageAmount) {
  // The result is not clamped: 30 left minus 100 gives -70, which IsDead counts as dead.
  currentHealth -= damageAmount;
  HealthBar();
}
