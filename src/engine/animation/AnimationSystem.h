#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/animation/AnimationView.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Prefetch.h"

class Animator;
class Animation;

// Advances every enabled Animator and Animation once a frame on scaled time, in
// PostUpdate after navigation has placed agents, so poses follow this frame's
// parameters and the frame's movement. The views a source fills each frame (the
// engine's cameras) set how often each animator poses its parts; with no source or no
// view every animator poses every frame.
class AnimationSystem : public EngineSystem {
 public:
  using ViewSource = std::function<void(std::vector<AnimationView>&)>;

  int Order() const override { return 200; }
  void PostUpdate() override;
  void SetViewSource(ViewSource source) { viewSource_ = std::move(source); }

  // Returns the animator's phase among the crowd's reduced-rate poses.
  uint32_t Add(Animator& animator) {
    animators_.Add(&animator);
    return nextPhase_++;
  }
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
    // Loads members a few ahead of the visit, and what `loadAhead` names of one (what it
    // points to) once the member itself has come.
    template <class F, class A>
    void ForEach(F&& visit, A&& loadAhead) {
      walking_ = true;
      const size_t count = items_.size();  // joiners wait for the next frame
      constexpr size_t kItemAhead = 8;
      constexpr size_t kDataAhead = 4;
      for (size_t i = 0; i < count; ++i) {
        if (i + kItemAhead < count) PrefetchObject(items_[i + kItemAhead]);
        if (i + kDataAhead < count && items_[i + kDataAhead]) loadAhead(*items_[i + kDataAhead]);
        if (items_[i]) visit(*items_[i]);
      }
      walking_ = false;
      if (holes_) std::erase(items_, nullptr);
      holes_ = false;
    }
    template <class F>
    void ForEach(F&& visit) {
      ForEach(visit, [](const T&) {});
    }

   private:
    std::vector<T*> items_;
    bool walking_ = false;
    bool holes_ = false;
  };

  LiveList<Animator> animators_;
  LiveList<Animation> animations_;
  ViewSource viewSource_;
  std::vector<AnimationView> views_;
  uint64_t frame_ = 0;
  uint32_t nextPhase_ = 0;
};
