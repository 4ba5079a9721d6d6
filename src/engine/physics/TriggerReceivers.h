#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Entity.h"

// Which of an entity's components take trigger callbacks, by place in its component
// list, kept while the entity's structure stamp holds (its list of components is then
// the same). A crowd's trigger pairs call only those instead of looking at every
// component of both entities each step.
class TriggerReceivers {
 public:
  static constexpr size_t kMostListed = 4;

  // True with the places listed when `entity` has at most kMostListed receivers.
  bool ListFor(const Entity& entity) {
    if (entity.serial() == serial_ && entity.structureStamp() == stamp_) return listed_;
    serial_ = entity.serial();
    stamp_ = entity.structureStamp();
    count_ = 0;
    listed_ = true;
    const auto& components = entity.components();
    for (size_t i = 0; i < components.size() && listed_; ++i) {
      const Component& c = *components[i];
      if (c.destroyQueued() || !(c.tickHooks() & kTickTriggers)) continue;
      listed_ = count_ < kMostListed;
      if (listed_) places_[count_++] = static_cast<uint32_t>(i);
    }
    return listed_;
  }
  size_t count() const { return count_; }
  size_t place(size_t i) const { return places_[i]; }

 private:
  uint64_t serial_ = 0;
  uint64_t stamp_ = 0;
  bool listed_ = false;
  size_t count_ = 0;
  std::array<uint32_t, kMostListed> places_{};
};
