#include "engine/core/Scene.h"

#include <algorithm>
#include <atomic>

namespace {
std::atomic<uint64_t> nextSerial{1};

// Hooks of one component as it goes: OnDisable if it was live, then OnDestroy if it woke.
void RetireComponent(Component& c) {
  if (c.isActiveAndEnabled()) {
    c.OnDisable();
  }
}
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

void Scene::Adopt(Entity& root) {
  std::vector<Entity*> subtree{&root};
  for (size_t i = 0; i < subtree.size(); ++i) {
    for (Entity* child : subtree[i]->children()) subtree.push_back(child);
  }
  for (Entity* e : subtree) {
    Scene& from = e->scene();
    if (&from == this) continue;
    auto it = std::find_if(from.entities_.begin(), from.entities_.end(), [e](auto& p) { return p.get() == e; });
    entities_.push_back(std::move(*it));
    from.entities_.erase(it);
    for (auto& c : e->components_) {
      std::replace(from.components_.begin(), from.components_.end(), c.get(), static_cast<Component*>(nullptr));
      components_.push_back(c.get());
    }
    e->scene_ = this;
  }
  std::sort(entities_.begin(), entities_.end(), [](auto& a, auto& b) { return a->serial() < b->serial(); });
}

void Scene::RemoveDestroyed() {
  std::erase_if(components_, [](Component* c) { return c == nullptr || c->destroyQueued_; });
  for (auto& e : entities_) {
    std::erase_if(e->components_, [](auto& c) { return c->destroyQueued_; });
  }
  std::erase_if(entities_, [](auto& e) {
    if (!e->destroyQueued_) return false;
    if (e->parent_ && !e->parent_->destroyQueued_) std::erase(e->parent_->children_, e.get());
    return true;
  });
}

void Scene::DestroyAll() {
  for (auto& e : entities_) {
    for (auto& c : e->components_) {
      RetireComponent(*c);
      c->activeAndEnabled_ = false;
      if (c->routineCount_ > 0) c->StopAllRoutines();
    }
  }
  for (auto& e : entities_) {
    for (auto& c : e->components_) {
      if (c->awake_) c->OnDestroy();
      c->destroyQueued_ = true;
    }
    e->destroyQueued_ = true;
  }
  for (auto& e : entities_) {
    for (auto& c : e->components_) c->MarkDestroyed();
    e->MarkDestroyed();
  }
  components_.clear();
  entities_.clear();
}

void Scene::DiscardSilently() {
  for (auto& e : entities_) {
    for (auto& c : e->components_) {
      if (c->routineCount_ > 0) c->StopAllRoutines();
    }
  }
  components_.clear();
  entities_.clear();
}

void Scene::Discard(const std::vector<Entity*>& neverWoken) {
  for (Entity* e : neverWoken) {
    e->destroyQueued_ = true;
    for (auto& c : e->components_) c->destroyQueued_ = true;
  }
  RemoveDestroyed();
}
