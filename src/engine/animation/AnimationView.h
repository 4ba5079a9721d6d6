#pragma once

#include <glm/glm.hpp>

#include "engine/core/ViewFrustum.h"

// One camera's view as the animation system weighs it. A crowd of thousands cannot
// afford a full pose every frame for each member: a rig out of every view, or small
// in it, poses only every few frames, while its clock, events and transitions still
// run every frame. What a camera shows at a size where motion reads poses every frame.
class AnimationView {
 public:
  static constexpr int kEveryFrame = 1;
  static constexpr int kSmall = 2;
  static constexpr int kTiny = 4;
  static constexpr int kUnseen = 8;

  AnimationView(const glm::mat4& viewProjection, const glm::vec3& eye, float verticalFieldOfViewDegrees);

  // Frames between poses for a rig reaching `reach` metres around `centre`.
  int PoseInterval(const glm::vec3& centre, float reach) const;

 private:
  ViewFrustum frustum_;
};
