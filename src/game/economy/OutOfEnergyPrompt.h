#pragma once

#include "engine/core/Reflection.h"

// Shows its prompt (a button over the energy widget's empty bars) only while the energy
// stock is empty, so an empty stock offers the ways to top it up where the player looks.
// Play never needs it: a mission starts with no bar left.
class OutOfEnergyPrompt : public Component {
 public:
  Ref<Entity> prompt;

  static void Reflect(TypeBuilder<OutOfEnergyPrompt>& t);
  void Update() override;
};
