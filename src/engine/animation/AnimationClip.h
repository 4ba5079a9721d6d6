#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"

// How a clip's time runs past its end. Default (on an Animation component only)
// defers to the clip's own mode.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

template <>
struct EnumNames<WrapMode> {
  static constexpr std::pair<WrapMode, const char*> names[] = {{WrapMode::Default, "Default"},
                                                               {WrapMode::Once, "Once"},
                                                               {WrapMode::Loop, "Loop"},
                                                               {WrapMode::PingPong, "PingPong"},
                                                               {WrapMode::ClampForever, "ClampForever"}};
};

enum class ChannelProperty { Position, Rotation, Scale };

template <>
struct EnumNames<ChannelProperty> {
  static constexpr std::pair<ChannelProperty, const char*> names[] = {{ChannelProperty::Position, "Position"},
                                                                      {ChannelProperty::Rotation, "Rotation"},
                                                                      {ChannelProperty::Scale, "Scale"}};
};

struct ClipKey {
  float time = 0.0f;
  glm::vec3 value{0.0f};
  static void Reflect(TypeBuilder<ClipKey>& t);
};

// amplitude * sin(2 pi (frequency t + phase)) * exp(-decay t), per axis.
struct SineMotion {
  glm::vec3 amplitude{0.0f};
  float frequency = 1.0f;  // cycles per second
  float phase = 0.0f;      // in cycles
  float decay = 0.0f;      // per second
  static void Reflect(TypeBuilder<SineMotion>& t);
};

// One property of one transform under the animated entity: "path" names a
// child ("ArmL", "Body/Head"); "" is the entity itself (root motion). Values
// are offsets from the transform's rest placement: added to the position,
// Euler degrees applied after the rest rotation, factors on the rest scale.
// The value is the keys, linearly interpolated (none: no offset), plus the sine.
struct ClipChannel {
  std::string path;
  ChannelProperty property = ChannelProperty::Rotation;
  std::vector<ClipKey> keys;
  SineMotion sine;
  static void Reflect(TypeBuilder<ClipChannel>& t);

  glm::vec3 Evaluate(float time) const;
};

// At `time` the clip calls `operation` on the entity's components that offer it
// (through reflection), with `text` when given, else `argument`.
struct ClipEvent {
  float time = 0.0f;
  std::string operation;
  float argument = 0.0f;
  std::string text;
  static void Reflect(TypeBuilder<ClipEvent>& t);
};

// A procedural animation: poses of named child transforms over `length` seconds.
class AnimationClip : public Asset {
 public:
  std::string description;
  float length = 1.0f;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<ClipChannel> channels;
  std::vector<ClipEvent> events;  // sorted by time once loaded

  static void Reflect(TypeBuilder<AnimationClip>& t);
};

// Loads clips from JSON and checks them: positive length, keys in time order,
// events inside the clip. Registered by RegisterAnimationTypes.
void RegisterAnimationClipLoader();
