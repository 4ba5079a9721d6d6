/*
 * Draws a change stamp by setting a private entity's position and compares it with the previous
 * draw.
 */
#include "engine/physics/TransformChangeProbe.h"

TransformChangeProbe::TransformChangeProbe() : scene_("transform change probe", -1), entity_(scene_, "probe", 0) {
  ChangedSinceLastLook();
}

bool TransformChangeProbe::ChangedSinceLastLook() {
  entity_.transform().SetLocalPosition(glm::vec3(0.0f));
  const uint64_t stamp = entity_.transform().changeStamp();
  // After 7, drawing 8 means no change; drawing 9 means something else took 8.
  const bool changed = stamp != lastStamp_ + 1;
  lastStamp_ = stamp;
  return changed;
}
