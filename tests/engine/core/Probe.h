/*
 * Gives the tests a component whose hooks leave a readable trace and whose fields and operations
 * can be set and called from scene files.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneEvent.h"

// A component that records every hook it receives into a shared journal.
class Probe : public Component {
 public:
  // Not owned. A fixture points it at its own vector and resets it to null before that vector
  // dies; while it is null, hooks leave no trace.
  static inline std::vector<std::string>* journal = nullptr;
  std::string label = "probe";
  int hits = 0;
  float speed = 0.0f;
  Ref<Entity> other;
  Ref<Probe> peer;
  SceneEvent onHit;

  static void Reflect(TypeBuilder<Probe>& t) {
    t.Field("label", &Probe::label)
        .Field("speed", &Probe::speed)
        .Field("other", &Probe::other)
        .Field("peer", &Probe::peer)
        .Field("onHit", &Probe::onHit)
        .Operation("Hit", &Probe::Hit)
        .Operation("AddHits", &Probe::AddHits)
        .Operation("Rename", &Probe::Rename);
  }
  void Hit() { ++hits; }
  void AddHits(int n) { hits += n; }
  void Rename(std::string text) { label = std::move(text); }

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }

 private:
  void Note(const char* hook) {
    // The label is read at the time of the hook, so a Probe that is renamed after Add on an active
    // entity has already logged "probe.Awake".
    if (journal) journal->push_back(label + "." + hook);
  }
};
