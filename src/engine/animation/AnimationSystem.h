#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/EngineSystem.h"

class Animator;
class Animation;

// Advances every enabled Animator and Animation once a frame on scaled time, in
// PostUpdate after navigation has placed agents, so poses follow this frame's
// parameters and the frame's movement.
class AnimationSystem : public EngineSystem {
 public:
  int Order() const override { return 200; }
  void PostUpdate() override;

  void Add(Animator& animator) { animators_.Add(&animator); }
  void Remove(Animator& animator) { animators_.Remove(&animator); }
  void Add(Animation& animation) { animations_.Add(&animation); }
  void Remove(Animation& animation) { animations_.Remove(&animation); }

 private:
  // Members in registration order; one may leave (or join) while the list is walked.
  template <class T>
  class LiveList {
   public:
    void Add(T* item) { items_.push_back(item); }
    void Remove(T* item) {
      auto it = std::find(items_.begin(), items_.end(), item);
      if (it == items_.end()) return;
      if (walking_) {
        *it = nullptr;
        holes_ = true;
      } else {
        items_.erase(it);
      }
    }
    template <class F>
    void ForEach(F&& visit) {
      walking_ = true;
      const size_t count = items_.size();  // joiners wait for the next frame
      for (size_t i = 0; i < count; ++i) {
        if (items_[i]) visit(*items_[i]);
      }
      walking_ = false;
      if (holes_) std::erase(items_, nullptr);
      holes_ = false;
    }

   private:
    std::vector<T*> items_;
    bool walking_ = false;
    bool holes_ = false;
  };

  LiveList<Animator> animators_;
  LiveList<Animation> animations_;
};
