/*
 * Common ground for the navigation tests. The fixture starts an engine on the fixtures directory,
 * and its helpers build a yard from entities carrying surfaces, obstacles and agents. Geometry
 * counts once it is baked from the active scene, so a test lays out its ground and walls, calls
 * the bake, then sets destinations and steps the engine until a condition holds.
 */
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavigationTypes.h"

// Whether any captured line contains `fragment`.
inline bool Logged(const LogCapture& log, std::string_view fragment) {
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

inline std::filesystem::path NavigationFixtures() {
  return std::filesystem::path(DR_SOURCE_DIR) / "tests/engine/navigation/fixtures";
}

// An engine on the navigation fixtures with helpers to lay out a yard in code.
class NavigationTest : public ::testing::Test {
 protected:
  // The member engine is constructed before this body runs, so the navigation types are registered
  // with the engine already up.
  NavigationTest() { RegisterNavigationTypes(); }

  NavigationSystem& navigation() { return engine.System<NavigationSystem>(); }

  Entity* Ground(const glm::vec3& position, const glm::vec3& size, NavSurfaceShape shape = NavSurfaceShape::Plane) {
    Entity* e = CreateEntity("Ground");
    e->transform().SetPosition(position);
    auto* surface = e->Add<NavMeshSurface>();
    surface->shape = shape;
    surface->size = size;
    return e;
  }

  Entity* Wall(const glm::vec3& position, const glm::vec3& size) {
    Entity* e = CreateEntity("Wall");
    e->transform().SetPosition(position);
    e->Add<NavMeshObstacle>()->size = size;
    return e;
  }

  NavMeshAgent* Agent(const std::string& name, const glm::vec3& position) {
    Entity* e = CreateEntity(name);
    e->transform().SetPosition(position);
    return e->Add<NavMeshAgent>();
  }

  // A failed assertion returns from this helper alone; the calling test goes on after it.
  void Bake() { ASSERT_TRUE(navigation().Bake(SceneManager::GetActiveScene())); }

  // Steps 50 frames a second until `done` holds or `seconds` of game time pass.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    // Bounded by game time, not wall-clock time: 10 seconds gives 500 frames of 0.02 s.
    for (int frame = 0; frame < static_cast<int>(seconds * 50.0f); ++frame) {
      if (done()) return true;
      engine.Step(0.02f, false);
    }
    // Checks once more, since the last step may be the one that fulfils the condition.
    return done();
  }

  // Height is left out, so an agent's offset above the mesh does not count against its arrival.
  static float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
  }

  Engine engine{Engine::Options{NavigationFixtures()}};
};
