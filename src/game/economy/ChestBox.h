#pragma once

#include <cstdint>

#include "engine/core/Reflection.h"
#include "game/economy/ChestType.h"

class Animator;
class AudioSource;
class Text;

// The secret box of a mission: a shot makes it pay a random amount of cash or gold
// (drawn on its first frame), open, show its reward panel and pause the game until
// the panel's close control calls CloseBox. Each hit pays again.
class ChestBox : public Component {
 public:
  ChestType chestType = ChestType::Cash;
  Ref<Entity> rewardedCanvas;
  Ref<Text> rewardText;
  Ref<AudioSource> rewardSound;
  Ref<Animator> chestAnimator;
  int32_t minChestReward = 50;
  int32_t maxChestReward = 200;  // never paid itself
  Ref<Animator> chestBoxCanvasAnim;
  int32_t reward = 0;

  static void Reflect(TypeBuilder<ChestBox>& t);
  void Start() override;

  void AddReward();
  void CloseBox();
  // Opens the chest, then after half a second shows the panel and pauses the game.
  Routine Open();
};
