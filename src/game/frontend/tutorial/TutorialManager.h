#pragma once

#include "engine/core/Reflection.h"
#include "game/frontend/tutorial/Tutorial.h"

// Runs the tutorial once, on its first frame: every enemy present then gets its marker.
class TutorialManager : public Component {
 public:
  static void Reflect(TypeBuilder<TutorialManager>& t);
  void Start() override;

  const Tutorial& tutorial() const { return tutorial_; }

 private:
  Tutorial tutorial_;
};
