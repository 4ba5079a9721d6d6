#pragma once

#include <cstdint>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"

// Tells whether any transform anywhere changed since the last look, so a ray
// cast can skip the scan of every collider when nothing moved. Transform
// change stamps come from one rising counter: touching a private transform
// draws the next value, and a value just one past the previous look means
// nobody else drew one in between.
class TransformChangeProbe {
 public:
  TransformChangeProbe();
  bool ChangedSinceLastLook();

 private:
  Scene scene_;
  Entity entity_;
  uint64_t lastStamp_ = 0;
};
