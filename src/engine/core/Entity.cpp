/*
 * Keeps a tree of entities and decides when the hooks of their components run. Activation and
 * re-parenting both end in RefreshActiveState, which recomputes the cached active state from the
 * top down and wakes or switches off components where it changed. While the engine's lifecycle is
 * suspended, that state still updates but no hooks run, so a later Wake has to run them. Hooks can
 * change the tree while it is being walked, which shapes the loops and the hook passes here.
 */
#include "engine/core/Entity.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/HookPass.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"

Entity::Entity(Scene& scene, std::string entityName, uint64_t serial)
    : name(std::move(entityName)), scene_(&scene), serial_(serial), transform_(*this) {}

Entity::~Entity() {
  MarkDestroyed();
  for (auto& c : components_) c->MarkDestroyed();
}

void Entity::RunAwakeAndEnable(Component& c) {
  if (c.destroyQueued_) return;
  if (!c.awake_) {
    // Set before the call, so an Awake that leads back here does not run a second time.
    c.awake_ = true;
    c.Awake();
  }
  // Tested after Awake, which may itself have disabled, deactivated or destroyed the component.
  if (c.enabled_ && activeInHierarchy_ && !c.activeAndEnabled_ && !c.destroyQueued_) c.SwitchOn();
}

void Entity::Wake() {
  if (!activeInHierarchy_ || destroyQueued_) return;
  HookPass pass;
  // By index, since an Awake may add components and reallocate the vector.
  for (size_t i = 0; i < components_.size(); ++i) RunAwakeAndEnable(*components_[i]);
}

Component* Entity::AddComponent(std::unique_ptr<Component> component) {
  const TypeInfo* type = component->typeInfo();
  return Attach(std::move(component), type ? type->tickHooks : uint8_t{kTickAll});
}

Component* Entity::Attach(std::unique_ptr<Component> component, uint8_t tickHooks) {
  Component* c = component.get();
  c->entity_ = this;
  c->tickHooks_ = tickHooks;
  c->destroyQueued_ = destroyQueued_;  // added to an entity that is going: it goes too, unwoken
  components_.push_back(std::move(component));
  MarkStructureChanged();
  scene_->RegisterComponent(c);
  if (Engine::Current().lifecycleSuspended() || !activeInHierarchy_ || destroyQueued_) return c;
  // Outside a frame, the end of the outermost pass carries out queued destruction, so the raw
  // pointer may dangle by the return.
  Ref<Component> added(c);
  {
    HookPass pass;
    RunAwakeAndEnable(*c);
  }
  return added.Get();
}

void Entity::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  MarkStructureChanged();
  HookPass pass;
  RefreshActiveState(!Engine::Current().lifecycleSuspended());
}

// Recomputes the cached hierarchy state of this subtree and, when asked, runs
// OnEnable/OnDisable (and a first Awake) for the components whose state changed.
void Entity::RefreshActiveState(bool notify) {
  bool nowActive = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  bool changed = nowActive != activeInHierarchy_;
  activeInHierarchy_ = nowActive;
  if (changed && notify) {
    if (nowActive) {
      for (size_t i = 0; i < components_.size(); ++i) RunAwakeAndEnable(*components_[i]);
    } else {
      for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.activeAndEnabled_) c.SwitchOff();
        // Checked apart from the switch-off, as a component that is already disabled can still
        // have routines.
        if (c.routineCount_ > 0) c.StopAllRoutines();
      }
    }
  }
  // Iterates over a copy, because a hook may re-parent a child and alter children_.
  for (Entity* child : std::vector<Entity*>(children_)) child->RefreshActiveState(notify);
}

void Entity::SetParent(Entity* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(*this))) return;
  // Read before relinking, while the old parent still determines them.
  glm::vec3 position = transform_.Position();
  glm::quat rotation = transform_.Rotation();
  glm::vec3 scale = transform_.LossyScale();
  if (parent_) {
    std::erase(parent_->children_, this);
    // The old chain is stamped here because the call below climbs only through the new parent.
    parent_->MarkStructureChanged();
  }
  parent_ = newParent;
  MarkStructureChanged();
  if (parent_) {
    parent_->children_.push_back(this);
    if (&parent_->scene() != scene_) parent_->scene().Adopt(*this);
  }
  if (worldPositionStays) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
    glm::vec3 parentScale = parent_ ? parent_->transform_.LossyScale() : glm::vec3(1.0f);
    // A world scale of 6 under a parent scale of 2 gives a local 3.
    transform_.SetLocalScale(scale / parentScale);
  }
  HookPass pass;
  RefreshActiveState(!Engine::Current().lifecycleSuspended());
}

void Entity::MarkStructureChanged() {
  for (Entity* e = this; e; e = e->parent_) ++e->structureStamp_;
}

Entity* Entity::Root() {
  Entity* e = this;
  while (e->parent_) e = e->parent_;
  return e;
}

// Each path segment matches direct children only: "Arm/Hand" looks for "Hand" under every child
// named "Arm" until one has it.
Entity* Entity::FindChild(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Entity* child : children_) {
    if (child->name != head) continue;
    if (slash == std::string_view::npos) return child;
    if (Entity* found = child->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Entity::IsChildOf(const Entity& ancestor) const {
  for (Entity* e = parent_; e; e = e->parent_) {
    if (e == &ancestor) return true;
  }
  return false;
}
