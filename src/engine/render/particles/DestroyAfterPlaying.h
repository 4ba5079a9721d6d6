#pragma once

#include "engine/core/Reflection.h"

// Destroys its entity once the particle systems on it and below it have played
// and their last particle has died. Removing the component keeps the entity.
class DestroyAfterPlaying : public Component {
 public:
  static void Reflect(TypeBuilder<DestroyAfterPlaying>& t) {}
  void LateUpdate() override;

 private:
  bool seenAlive_ = false;
};
