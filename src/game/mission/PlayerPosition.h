#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

// A marker on the player rig; it has no fields and no behaviour.
class PlayerPosition : public Component {
 public:
  static void Reflect(TypeBuilder<PlayerPosition>&) {}
};
