#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class Canvas;

// Shows other canvases, and keeps other entities active, exactly while the canvas on this
// entity is shown: the player rig's own controls come and go with the mission's game-play
// HUD, and an entity that waits for play (the tutorial's panels) can watch a marker.
class CompanionCanvases : public Component {
 public:
  std::vector<Ref<Canvas>> companions;
  std::vector<Ref<Entity>> companionEntities;

  static void Reflect(TypeBuilder<CompanionCanvases>& t);
  void LateUpdate() override;
};
