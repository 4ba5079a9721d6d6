#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class Canvas;

// Shows other canvases exactly while the canvas on this entity is shown, so that the
// player rig's own controls come and go with the mission's game-play HUD.
class CompanionCanvases : public Component {
 public:
  std::vector<Ref<Canvas>> companions;

  static void Reflect(TypeBuilder<CompanionCanvases>& t);
  void LateUpdate() override;
};
