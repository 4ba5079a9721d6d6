#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflection.h"

// Shows one of its tips, drawn at random, in the Text on its entity: the loading screen
// gives a different hint each time a scene brings it.
class LoadingTip : public Component {
 public:
  std::vector<std::string> tips;

  static void Reflect(TypeBuilder<LoadingTip>& t);
  void Awake() override;
};
