#pragma once

#include <vector>

#include "engine/core/Reflection.h"

class NPCAI;

// Drives every character of the mission scene: on its first frame it takes the
// active NPCAIs, then calls FollowPath on each, in that order, every frame.
// Characters created later are not driven. The list is taken in the first
// frame's update, once every first-frame start has run, so the characters of a
// level that the mission spawns on its first frame are in it whatever the order
// of the scene's entities.
class NPCAIManager : public Component {
 public:
  std::vector<Ref<NPCAI>> npcAi;

  static void Reflect(TypeBuilder<NPCAIManager>& t);
  void Update() override;

 private:
  void TakeCharacters();

  bool taken_ = false;
};
