#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/Reflection.h"

// The pose an enemy shows before it starts moving; its numbers are the animator's "Status" values.
enum class StartAnimation : int32_t { None = 0, Scream = 1, Idle = 2, Eating = 3 };

template <>
struct EnumNames<StartAnimation> {
  static constexpr std::array<std::pair<StartAnimation, const char*>, 4> names{{{StartAnimation::None, "None"},
                                                                                {StartAnimation::Scream, "Scream"},
                                                                                {StartAnimation::Idle, "Idle"},
                                                                                {StartAnimation::Eating, "Eating"}}};
};

// The character animator's integer "Status" values and its two triggers.
namespace npc_status {
constexpr int kScream = 1;
constexpr int kIdle = 2;
constexpr int kEating = 3;
constexpr int kWalk = 4;
constexpr int kRun = 5;
constexpr int kAttack = 6;
inline constexpr const char* kStatusParameter = "Status";
inline constexpr const char* kDeadTrigger = "IsDead";
inline constexpr const char* kHitTrigger = "Hit";
}  // namespace npc_status
