/*
 * Shared ground for the animation tests: an engine over a folder of content, a small humanoid rig,
 * and helpers that step time and read back poses, events and log lines. A test builds a rig, gives
 * it an Animator or Animation, steps the engine and then checks the result. The types have to be
 * registered before content that names them is loaded, which the fixture's constructor sees to.
 */
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

// Counts the operations clip events call on its entity.
class EventCounter : public Component {
 public:
  int strikes = 0;
  int opened = 0;
  std::function<void()> onStrike;
  void Strike() {
    ++strikes;
    // The hook runs after the count, inside the event call, so a test can change the animator in
    // the middle of its advance.
    if (onStrike) onStrike();
  }
  void Opened() { ++opened; }
  static void Reflect(TypeBuilder<EventCounter>& t) {
    // Events find these operations by the names given here, so the strings must match those in the
    // clips.
    t.Operation("Strike", &EventCounter::Strike).Operation("Opened", &EventCounter::Opened);
  }
};

inline std::filesystem::path AnimationFixtures() {
  return std::filesystem::path(DR_SOURCE_DIR) / "tests/engine/animation/fixtures";
}

inline bool Logged(const LogCapture& log, std::string_view fragment) {
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

class AnimationTest : public ::testing::Test {
 protected:
  explicit AnimationTest(std::filesystem::path assets = AnimationFixtures()) : engine(Engine::Options{assets}) {
    RegisterAnimationTypes();
    TypeRegistry::Get().Register<EventCounter>();
  }

  // A capsule character's rig: the children the humanoid clips animate.
  Entity* Humanoid(const std::string& name = "Zombie") {
    Entity* root = CreateEntity(name);
    const std::pair<const char*, glm::vec3> parts[] = {{"Head", {0, 1.65f, 0}},      {"Body", {0, 1.0f, 0}},
                                                       {"ArmL", {-0.35f, 1.3f, 0}},  {"ArmR", {0.35f, 1.3f, 0}},
                                                       {"LegL", {-0.15f, 0.45f, 0}}, {"LegR", {0.15f, 0.45f, 0}}};
    for (const auto& [part, position] : parts) CreateEntity(part, root)->transform().SetLocalPosition(position);
    return root;
  }

  Animator* WithAnimator(Entity* e, const std::string& controllerPath = "controllers/zombie.json") {
    auto* animator = e->Add<Animator>();
    animator->controller = Assets::Load<AnimatorController>(controllerPath);
    return animator;
  }

  void Run(float seconds, float dt = 0.02f) {
    // Rounded, not cut, so float error cannot drop a frame: 0.5 s at 0.02 s is 25 steps.
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) engine.Step(dt, false);
  }

  // The angle of a child's rotation about X (the test clips turn parts about X only).
  static float PitchOf(Entity* e, const char* child) {
    const glm::quat q = e->FindChild(child)->transform().LocalRotation();
    // q and -q are the same rotation, so the raw angle can be a full turn off; remainder folds it
    // into -180 to 180, as 260 becomes -100.
    return std::remainder(glm::degrees(2.0f * std::atan2(q.x, q.w)), 360.0f);
  }

  Engine engine;
};
