/*
 * Owns a scene's entities, queues their components for Start and for ticking, and takes them down
 * again. Entities own their components, while the scene's component lists hold plain pointers, so
 * those lists are purged before anything is freed. UnregisterComponent leaves null holes that
 * RunPendingStarts steps over and the removal passes close. Destroying goes in stages: mark, run
 * hooks, detach from living parents, free.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <atomic>

#include "engine/core/HookPass.h"

namespace {
// Shared by the scenes, so serials still give creation order after Adopt moves an entity between
// them.
std::atomic<uint64_t> nextSerial{1};

constexpr TickHook kTickHooks[] = {kTickUpdate, kTickFixedUpdate, kTickLateUpdate};

// Reads the component and its entity, so both must still be allocated: purge the lists before
// erasing from entities_.
bool Gone(const Component* c) { return c == nullptr || !c->IsAlive() || !c->entity().IsAlive(); }
}  // namespace

Scene::Scene(std::string sceneName, int index, std::string filePath)
    : name(std::move(sceneName)), buildIndex(index), path(std::move(filePath)) {}

Scene::~Scene() { DiscardSilently(); }

Entity* Scene::CreateEntity(std::string entityName, Entity* parent) {
  entities_.push_back(std::make_unique<Entity>(*this, std::move(entityName), nextSerial.fetch_add(1)));
  Entity* e = entities_.back().get();
  if (parent) e->SetParent(parent, false);
  return e;
}

std::vector<Entity*> Scene::RootEntities() const {
  std::vector<Entity*> roots;
  for (auto& e : entities_) {
    if (!e->parent() && !e->destroyQueued()) roots.push_back(e.get());
  }
  return roots;
}

// A component joins one ticking list per hook bit it has set; it is queued for Start only if
// active and not yet started.
void Scene::RegisterComponent(Component* c) {
  components_.push_back(c);
  for (TickHook hook : kTickHooks) {
    if (c->tickHooks_ & hook) ticking_[TickSlot(hook)].push_back(c);
  }
  if (c->activeAndEnabled_ && !c->started_) starting_.push_back(c);
}

// Leaves a hole rather than shifting, so a dispatch walking these lists stays in step.
void Scene::UnregisterComponent(Component* c) {
  std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
  for (auto& list : ticking_) std::replace(list.begin(), list.end(), c, static_cast<Component*>(nullptr));
  std::replace(starting_.begin(), starting_.end(), c, static_cast<Component*>(nullptr));
}

void Scene::RunPendingStarts() {
  // The count is fixed first because Start may queue more components. With 3 queued and one added
  // meanwhile, indexes 0 to 2 run, the first three entries are erased and the new one waits for
  // the next call.
  const size_t count = starting_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = starting_[i];
    if (c && c->activeAndEnabled_ && !c->started_) {
      // Set before the call, so a component registered again during its own Start is not queued a
      // second time.
      c->started_ = true;
      c->Start();
    }
  }
  starting_.erase(starting_.begin(), starting_.begin() + static_cast<long>(count));
}

void Scene::Adopt(Entity& root) {
  if (root.destroyQueued()) return;  // it goes with its scene's pass; nothing to keep
  std::vector<Entity*> subtree{&root};
  // `subtree` grows while it is walked, so descendants at any depth are reached; an index survives
  // its reallocations.
  for (size_t i = 0; i < subtree.size(); ++i) {
    for (Entity* child : subtree[i]->children()) subtree.push_back(child);
  }
  for (Entity* e : subtree) {
    Scene& from = e->scene();
    if (&from == this) continue;
    auto it = std::find_if(from.entities_.begin(), from.entities_.end(), [e](auto& p) { return p.get() == e; });
    // Only ownership moves; the entity keeps its address, so pointers to it stay good.
    entities_.push_back(std::move(*it));
    from.entities_.erase(it);
    for (auto& c : e->components_) {
      from.UnregisterComponent(c.get());
      RegisterComponent(c.get());
    }
    e->scene_ = this;
  }
  // Restores creation order: serials 2 and 7 joined by 5 become 2, 5, 7.
  std::sort(entities_.begin(), entities_.end(), [](auto& a, auto& b) { return a->serial() < b->serial(); });
}

// Sorting puts equal pointers side by side so that unique drops duplicates. The filter is then
// rebuilt: a pointer whose bit is clear is not in either list.
void RetiredObjects::Prepare() {
  std::sort(components.begin(), components.end());
  components.erase(std::unique(components.begin(), components.end()), components.end());
  std::sort(entities.begin(), entities.end());
  entities.erase(std::unique(entities.begin(), entities.end()), entities.end());
  mayHold_.reset();
  for (const Component* c : components) mayHold_.set(FilterBit(c));
  for (const Entity* e : entities) mayHold_.set(FilterBit(e));
}

// Retired objects must already be marked destroyed, since owners drop their components by IsAlive.
// The scene's lists go by Holds instead, so the components of a retired entity belong in `retired`
// too.
void Scene::RemoveRetired(const RetiredObjects& retired) {
  const auto gone = [&retired](const Component* c) { return c == nullptr || retired.Holds(c); };
  std::erase_if(components_, gone);
  for (auto& list : ticking_) std::erase_if(list, gone);
  std::erase_if(starting_, gone);
  // Owners are gathered before the erasing below frees the components that lead to them. Three
  // retired components on one entity give a single scan of it.
  std::vector<Entity*> owners;
  for (Component* c : retired.components) {
    if (c->entity().IsAlive()) owners.push_back(&c->entity());
  }
  std::sort(owners.begin(), owners.end());
  owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
  for (Entity* e : owners) {
    if (std::erase_if(e->components_, [](auto& c) { return !c->IsAlive(); }) > 0) e->MarkStructureChanged();
  }
  // Detach first: erasing frees entities while it runs, parents among them.
  for (Entity* e : retired.entities) {
    if (e->parent_ && e->parent_->IsAlive()) {
      std::erase(e->parent_->children_, e);
      e->parent_->MarkStructureChanged();
    }
  }
  std::erase_if(entities_, [&retired](auto& e) { return retired.Holds(e.get()); });
}

// Does the work of RemoveRetired by sweeping the whole scene for dead objects, with no list to go
// by. Components of a dead entity are freed along with it.
void Scene::RemoveDestroyed() {
  std::erase_if(components_, Gone);
  for (auto& list : ticking_) std::erase_if(list, Gone);
  std::erase_if(starting_, Gone);
  for (auto& e : entities_) {
    if (e->IsAlive() && std::erase_if(e->components_, [](auto& c) { return !c->IsAlive(); }) > 0) {
      e->MarkStructureChanged();
    }
  }
  // Detach first: erasing frees entities while it runs, parents among them.
  for (auto& e : entities_) {
    if (!e->IsAlive() && e->parent_ && e->parent_->IsAlive()) {
      std::erase(e->parent_->children_, e.get());
      e->parent_->MarkStructureChanged();
    }
  }
  std::erase_if(entities_, [](auto& e) { return !e->IsAlive(); });
}

// Each stage finishes for the whole scene before the next begins, so during OnDestroy the other
// entities being destroyed are not yet marked dead and can still be reached.
void Scene::DestroyAll() {
  HookPass pass;
  std::vector<Entity*> going;
  for (auto& e : entities_) {
    if (!e->IsAlive()) continue;
    going.push_back(e.get());
    e->destroyQueued_ = true;
    for (auto& c : e->components_) c->destroyQueued_ = true;
  }
  // Indexes, not iterators: a hook may add a component to an entity that is going.
  for (Entity* e : going) {
    for (size_t i = 0; i < e->components_.size(); ++i) {
      Component& c = *e->components_[i];
      if (c.activeAndEnabled_) c.SwitchOff();
      if (c.routineCount_ > 0) c.StopAllRoutines();
    }
  }
  for (Entity* e : going) {
    for (size_t i = 0; i < e->components_.size(); ++i) {
      Component& c = *e->components_[i];
      // A component that never woke gets no OnDestroy.
      if (c.awake_) c.OnDestroy();
    }
  }
  for (Entity* e : going) {
    for (auto& c : e->components_) c->MarkDestroyed();
    e->MarkDestroyed();
  }
  RemoveDestroyed();
}

// Frees everything without SwitchOff or OnDestroy. Routines are stopped while their components
// still exist.
void Scene::DiscardSilently() {
  for (auto& e : entities_) {
    for (auto& c : e->components_) {
      if (c->routineCount_ > 0) c->StopAllRoutines();
    }
  }
  components_.clear();
  for (auto& list : ticking_) list.clear();
  starting_.clear();
  entities_.clear();
}

// Marks just the entities listed, so children must be listed along with their parents. No hooks
// are called, as these components never woke.
void Scene::Discard(const std::vector<Entity*>& neverWoken) {
  for (Entity* e : neverWoken) {
    e->destroyQueued_ = true;
    for (auto& c : e->components_) {
      c->destroyQueued_ = true;
      c->MarkDestroyed();
    }
    e->MarkDestroyed();
  }
  RemoveDestroyed();
}
