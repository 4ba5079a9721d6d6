/*
 * Common ground for the physics tests: a running engine with the physics types registered, and
 * helpers that create an entity with a collider and hand back the collider for further setup.
 * Tests advance time through whole fixed steps, so their expected values can be counted in steps.
 * A separate component turns trigger callbacks into text lines, which lets a test compare the
 * sequence of events as strings.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// An engine with the physics types registered and helpers to place colliders.
class PhysicsFixture : public ::testing::Test {
 public:
  PhysicsFixture() { RegisterPhysicsTypes(); }

  template <class C>
  C* Place(const std::string& name, const glm::vec3& position, Entity* parent = nullptr) {
    Entity* e = CreateEntity(name, parent);
    e->transform().SetPosition(position);
    return e->Add<C>();
  }
  SphereCollider* Sphere(const std::string& name, const glm::vec3& position, float radius = 0.5f) {
    auto* sphere = Place<SphereCollider>(name, position);
    sphere->SetRadius(radius);
    return sphere;
  }
  BoxCollider* Box(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f)) {
    auto* box = Place<BoxCollider>(name, position);
    box->SetSize(size);
    return box;
  }
  void Steps(int count) {
    // Each frame lasts exactly one fixed delta, so it is worth one physics step. The delta is read
    // anew every time and follows changes made by a test.
    for (int i = 0; i < count; ++i) engine.Step(Time::fixedDeltaTime());
  }
  PhysicsSystem& physics() { return engine.System<PhysicsSystem>(); }

 protected:
  Engine engine;
};

// Writes "<entity>.<Hook>(<other entity>)" to a shared log for every trigger callback.
class TriggerLog : public Component {
 public:
  // One log for all instances, which keeps callbacks from different entities in the order they
  // came. While null, callbacks are dropped. A test that points it at its own vector has to clear
  // it before that vector goes.
  static inline std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider& other) override { Write("Enter", other); }
  void OnTriggerStay(Collider& other) override { Write("Stay", other); }
  void OnTriggerExit(Collider& other) override { Write("Exit", other); }

 private:
  void Write(const char* hook, Collider& other) {
    // An entity "zone" entered by "ball" gives "zone.Enter(ball)".
    if (log) log->push_back(entity().name + "." + hook + "(" + other.entity().name + ")");
  }
};
