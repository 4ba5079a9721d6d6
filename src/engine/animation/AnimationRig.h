#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"

class Entity;
class Transform;

// A clip's channels resolved against one entity's children: the rig target of
// each channel, kRoot for the entity itself, kMissing for an absent child.
struct ClipBinding {
  static constexpr int kRoot = -1;
  static constexpr int kMissing = -2;
  std::shared_ptr<const AnimationClip> clip;
  std::vector<int> targets;
};

// Offsets of a pose for one transform, as clips describe them.
struct PoseOffset {
  glm::vec3 position{0.0f};
  glm::vec3 euler{0.0f};  // degrees
  glm::vec3 scale{1.0f};
};

// The child transforms an entity's clips animate, with their rest placement
// (taken when first bound), and the pose being blended this frame. Blending
// weighs each clip's offsets; a transform a clip does not animate counts as at rest.
class AnimationRig {
 public:
  void Reset(Entity& root);
  // Resolves a clip's channels, adding its children as targets. No allocation
  // once every clip of the entity has been bound.
  ClipBinding Bind(std::shared_ptr<const AnimationClip> clip);

  void BeginPose();
  // Adds the clip's pose at `clipTime`, weighted; a binding without a clip adds the rest pose.
  void Accumulate(const ClipBinding& binding, float clipTime, float weight);
  // Writes the blended pose: every target, or only those the clips animate.
  void Apply(bool everyTarget);
  // The farthest a bound part stands from the root now, in world units.
  float Reach() const;
  // The clip's root offsets at `clipTime` (channels with path "").
  static PoseOffset RootOffset(const ClipBinding& binding, float clipTime);

 private:
  struct Target {
    Ref<Entity> entity;
    Transform* transform;
    std::string path;
    glm::vec3 restPosition;
    glm::quat restRotation;
    glm::vec3 restScale;
    // The pose being blended.
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
    bool animated;
  };
  struct Scratch {
    PoseOffset offset;
    bool touched = false;
  };
  int FindOrAddTarget(const std::string& path);
  bool PartsStayUnderRoot();

  Ref<Entity> root_;
  std::vector<Target> targets_;
  std::vector<Scratch> scratch_;
  // Whether every target was alive and under the root when the root's structure stamp
  // last moved; while it holds, Apply writes through the targets' transforms without
  // reading each part's liveness token (a cache miss apiece in a crowd).
  bool partsChecked_ = false;
  bool partsUnderRoot_ = false;
  uint64_t checkedStamp_ = 0;
};
