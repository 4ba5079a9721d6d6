#pragma once

#include <memory>

// Base of everything a scene owns (entities, components) and of shared assets.
// Carries the liveness token that weak handles (`Ref<T>`) test.
class Object {
 public:
  Object() : life_(std::make_shared<bool>(true)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { *life_ = false; }

  // Destroys an entity (with its subtree) or a component: at the end of the frame (at
  // once outside one), or once `delaySeconds` of game time have passed, a wait that
  // stands still at time scale 0. An object gone before then is left alone; a pending
  // destroy survives scene loads with its object. Assets are not destroyed this way.
  static void Destroy(Object* object, float delaySeconds = 0.0f);

  bool IsAlive() const { return *life_; }
  const std::shared_ptr<bool>& LifeToken() const { return life_; }

 protected:
  // Marks the object as dead before its memory goes, so handles read false at once.
  void MarkDestroyed() { *life_ = false; }

 private:
  std::shared_ptr<bool> life_;
};
