/*
 * Blends clip poses on an entity's child transforms, as offsets from their rest placement. The
 * calls go in order: Reset once, Bind for each clip, then for each pose BeginPose, an Accumulate
 * per weighted clip and Apply. targets_ and scratch_ grow together and share indices; bindings
 * store those indices, so a Reset makes earlier bindings stale. Channels of the root itself bypass
 * the blend and are returned by RootOffset for the caller to place.
 */
#include "engine/animation/AnimationRig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/Transform.h"

namespace {

void AddOffset(PoseOffset& pose, const ClipChannel& channel, float clipTime) {
  const glm::vec3 value = channel.Evaluate(clipTime);
  switch (channel.property) {
    case ChannelProperty::Position: pose.position += value; break;
    case ChannelProperty::Rotation: pose.euler += value; break;
    // Scale factors multiply where the other offsets add: two channels of 2 and 1.5 on one part
    // give 3.
    case ChannelProperty::Scale: pose.scale *= value; break;
  }
}

// The turn of Euler angles in degrees, Y then X then Z as `QuatFromEulerDegrees` reads
// them, composed from three half-angle turns rather than through a rotation matrix.
glm::quat PoseRotation(const glm::vec3& degrees) {
  const glm::vec3 half = glm::radians(degrees) * 0.5f;
  const glm::quat yaw(std::cos(half.y), 0.0f, std::sin(half.y), 0.0f);
  const glm::quat pitch(std::cos(half.x), std::sin(half.x), 0.0f, 0.0f);
  const glm::quat roll(std::cos(half.z), 0.0f, 0.0f, std::sin(half.z));
  return yaw * pitch * roll;
}

}  // namespace

void AnimationRig::Reset(Entity& root) {
  root_ = &root;
  targets_.clear();
  scratch_.clear();
  partsChecked_ = false;
}

int AnimationRig::FindOrAddTarget(const std::string& path) {
  for (size_t i = 0; i < targets_.size(); ++i) {
    // A part already known keeps the rest placement from its first binding, so binding another
    // clip in mid-motion does not take a posed part for one at rest.
    if (targets_[i].path == path) return static_cast<int>(i);
  }
  Entity* child = root_ ? root_->FindChild(path) : nullptr;
  if (!child) return ClipBinding::kMissing;
  Transform& t = child->transform();
  targets_.push_back({child, &t, path, t.LocalPosition(), t.LocalRotation(), t.LocalScale(), {}, {}, {}, false});
  scratch_.emplace_back();
  // The cached answer does not cover the new part, so the next Apply must check again.
  partsChecked_ = false;
  return static_cast<int>(targets_.size() - 1);
}

ClipBinding AnimationRig::Bind(std::shared_ptr<const AnimationClip> clip) {
  ClipBinding binding;
  binding.targets.reserve(clip->channels.size());
  for (const ClipChannel& channel : clip->channels) {
    int target = channel.path.empty() ? ClipBinding::kRoot : FindOrAddTarget(channel.path);
    if (target == ClipBinding::kMissing && root_) {
      Log::Warning("Clip \"" + clip->name + "\" animates \"" + channel.path + "\", which \"" + root_->name +
                   "\" does not have");
    }
    // Missing parts are stored too, since targets must stay index for index with the clip's
    // channels.
    binding.targets.push_back(target);
  }
  binding.clip = std::move(clip);
  return binding;
}

void AnimationRig::BeginPose() {
  for (Target& t : targets_) {
    t.position = glm::vec3(0.0f);
    // All four components are zero, not the identity, because Accumulate adds weighted rotations
    // into this sum. Scale starts at zero for the same reason.
    t.rotation = glm::quat(0.0f, 0.0f, 0.0f, 0.0f);
    t.scale = glm::vec3(0.0f);
    t.animated = false;
  }
}

// Sums offsets times weight. Position and scale are not divided by the total later, so the weights
// of one pose should add up to 1: scales 1 and 2 at weights 0.25 and 0.75 give 1.75.
void AnimationRig::Accumulate(const ClipBinding& binding, float clipTime, float weight) {
  for (Scratch& s : scratch_) s = Scratch{};
  static const std::vector<ClipChannel> kNoChannels;
  const auto& channels = binding.clip ? binding.clip->channels : kNoChannels;
  for (size_t i = 0; i < channels.size(); ++i) {
    const int target = binding.targets[i];
    // Skips both kRoot and kMissing, which are negative and must not index scratch_.
    if (target < 0) continue;
    AddOffset(scratch_[target].offset, channels[i], clipTime);
    scratch_[target].touched = true;
  }
  // Visits every target, not just this clip's, so that an untouched part adds its rest pose. A
  // part moved 2 by one clip at weight 0.5 and left alone by another at 0.5 ends at 1.
  for (size_t i = 0; i < targets_.size(); ++i) {
    Target& t = targets_[i];
    const Scratch& s = scratch_[i];
    // Most parts of a clip do not turn; their identity rotation needs no conversion.
    glm::quat q = s.offset.euler == glm::vec3(0.0f) ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                                                    : PoseRotation(s.offset.euler);
    // q and -q are the same turn, but adding opposite signs would cancel them out; flipping keeps
    // the sum on the shorter way round.
    if (glm::dot(t.rotation, q) < 0.0f) q = -q;
    t.position += s.offset.position * weight;
    t.rotation += q * weight;
    t.scale += s.offset.scale * weight;
    t.animated = t.animated || s.touched;
  }
}

// A part destroyed, or moved out from under the root (or under a part that leaves it),
// moves the root's structure stamp, so the check is made again only then.
bool AnimationRig::PartsStayUnderRoot() {
  const Entity* root = root_.Get();
  if (!root) return false;
  if (partsChecked_ && root->structureStamp() == checkedStamp_) return partsUnderRoot_;
  const auto underRoot = [root](const Target& t) {
    const Entity* e = t.entity.Get();
    while (e && e != root) e = e->parent();
    // A destroyed part gives a null e, which never equals the root, so it fails the check as well.
    return e == root;
  };
  partsChecked_ = true;
  checkedStamp_ = root->structureStamp();
  partsUnderRoot_ = std::all_of(targets_.begin(), targets_.end(), underRoot);
  return partsUnderRoot_;
}

void AnimationRig::Apply(bool everyTarget) {
  const bool partsHeld = PartsStayUnderRoot();
  constexpr size_t kLoadAhead = 2;
  for (size_t i = 0; i < targets_.size(); ++i) {
    // Only while the parts hold, as otherwise the cached pointer may belong to a destroyed entity.
    if (partsHeld && i + kLoadAhead < targets_.size()) PrefetchObject(targets_[i + kLoadAhead].transform);
    Target& t = targets_[i];
    if (!everyTarget && !t.animated) continue;
    // Once the shared check fails, each part is tested by itself, so the loss of one does not stop
    // the others from being posed.
    if (!partsHeld && !t.entity) continue;
    const float length = glm::length(t.rotation);
    // Normalizing turns the weighted sum back into a rotation; a sum of zero length has no
    // direction and falls back to no turn.
    const glm::quat rotation = length > 0.0f ? t.rotation / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    t.transform->SetLocalPose(t.restPosition + t.position, t.restRotation * rotation, t.restScale * t.scale);
  }
}

// Measures the parts where they stand at the call, so the result follows the pose last applied.
// Destroyed parts are skipped, and a rig without a root gives 0.
float AnimationRig::Reach() const {
  if (!root_) return 0.0f;
  const glm::vec3 origin = root_->transform().Position();
  float reach = 0.0f;
  for (const Target& t : targets_) {
    if (const Entity* part = t.entity.Get()) reach = std::max(reach, glm::length(part->transform().Position() - origin));
  }
  return reach;
}

// Takes one clip at full weight and, unlike Accumulate, needs a binding that has a clip.
PoseOffset AnimationRig::RootOffset(const ClipBinding& binding, float clipTime) {
  PoseOffset pose;
  const auto& channels = binding.clip->channels;
  for (size_t i = 0; i < channels.size(); ++i) {
    if (binding.targets[i] == ClipBinding::kRoot) AddOffset(pose, channels[i], clipTime);
  }
  return pose;
}
