#pragma once

#include <cstdint>

#include "engine/core/Reflection.h"

class Image;
class Text;

// A character's health with its floating bar and its cash-reward marker.
struct NPC {
  float health = 100.0f;
  int32_t damageReward = 30;  // the number the cash-reward marker shows
  Ref<Image> healthBar;
  Ref<Text> damageRewardText;
  Ref<Entity> cashRewardTransform;  // hidden except after a headshot kill
  float currentHealth = 100.0f;

  static void Reflect(TypeBuilder<NPC>& t);

  // Full health, the marker's text, a full bar and the marker hidden, its glyphs made
  // ready so that the kill that shows it does no font work.
  void InitUI();
  void SetDamageText();
  void HealthBar();
  void SetRewardStatus(bool status);
  bool IsDead() const { return currentHealth <= 0.0f; }
  // Lowers health and refreshes the bar; no death handling.
  void TakeDamage(float damageAmount);
};
