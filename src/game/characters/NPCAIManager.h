#pragma once

#include <vector>

#include "engine/core/Reflection.h"

class NPCAI;

// Drives every character of the mission scene: on its first frame it takes the
// active NPCAIs, then calls FollowPath on each, in that order, every frame.
// Characters created later are not driven.
class NPCAIManager : public Component {
 public:
  std::vector<Ref<NPCAI>> npcAi;

  static void Reflect(TypeBuilder<NPCAIManager>& t);
  void Start() override;
  void Update() override;
};
