#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/all/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/NPCAI.h"
#include "game/characters/NPCAIManager.h"
#include "game/characters/NPCHealth.h"
#include "game/mission/GameManager.h"
#include "game/mission/MissionFlowTypes.h"
#include "kits/KitTypes.h"
#include "platform/TempFolder.h"
#include "platform/random/Random.h"

// An engine on the shipped assets with the engine, kit, character and mission types, a memory store in a
// data folder of its own, silent audio and a fixed random sequence; characters are
// built inactive, configured, then woken together, the way a scene load wakes them.
class CharactersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterEngineTypes();
    RegisterKitTypes();
    RegisterCharacterTypes();
    RegisterMissionFlowTypes();  // the characters' canvases and markers carry mission and kit components
    AudioSystem::UseNullBackend();
  }

  CharactersTest() {
    InstallEngineServices(engine);
    platform::DefaultRandom().Seed(7);
    holder_ = CreateEntity("Characters");
    holder_->SetActive(false);
  }

  // A flat walkable yard `size` metres across, baked.
  void Yard(float size = 60.0f) {
    Entity* ground = CreateEntity("Ground");
    auto* surface = ground->Add<NavMeshSurface>();
    surface->shape = NavSurfaceShape::Plane;
    surface->size = glm::vec3(size, 0.0f, size);
    ASSERT_TRUE(engine.System<NavigationSystem>().Bake(SceneManager::GetActiveScene()));
  }

  // A bare character: an animator over the humanoid rig's empty parts, NPCAI and NPCHealth,
  // waiting under the inactive holder.
  Entity* Character(const std::string& name, const glm::vec3& position, bool enemy) {
    Entity* e = CreateEntity(name, holder_);
    e->transform().SetPosition(position);
    e->tag = enemy ? "Zombie" : "Human";
    for (const char* part : {"Model", "Model/Hips", "Model/Hips/Torso", "Model/Hips/Torso/Head",
                             "Model/Hips/Torso/Head/Jaw", "Model/Hips/Torso/ArmL", "Model/Hips/Torso/ArmL/ForeArmL",
                             "Model/Hips/Torso/ArmR", "Model/Hips/Torso/ArmR/ForeArmR", "Model/Hips/LegL",
                             "Model/Hips/LegL/ShinL", "Model/Hips/LegR", "Model/Hips/LegR/ShinR"}) {
      const std::string path = part;
      const size_t slash = path.rfind('/');
      Entity* parent = slash == std::string::npos ? e : e->FindChild(path.substr(0, slash));
      CreateEntity(path.substr(slash + 1), parent);
    }
    e->Add<Animator>()->controller = Assets::Load<AnimatorController>(enemy ? "animations/zombie_controller.json"
                                                                            : "animations/human_controller.json");
    e->Add<NPCAI>()->isEnemy = enemy;
    e->Add<NPCHealth>();
    return e;
  }

  // A shipped prefab instanced under the inactive holder.
  Entity* Spawn(const std::string& prefabPath, const glm::vec3& position) {
    auto prefab = Assets::Load<Prefab>(prefabPath);
    EXPECT_TRUE(prefab) << prefabPath;
    if (!prefab) return nullptr;
    Entity* e = Instantiate(*prefab, holder_);
    e->transform().SetPosition(position);
    return e;
  }

  // Wakes every character built so far and adds the manager that drives them.
  void Wake() {
    holder_->SetActive(true);
    CreateEntity("NPCAIManager")->Add<NPCAIManager>();
  }

  // The mission controller the characters report to, holding `zombies` enemies; switched off,
  // so no level is spawned and its reports are all that changes it.
  GameManager& Mission(int zombies) {
    auto* game = CreateEntity("GameManager")->Add<GameManager>();
    game->SetEnabled(false);
    game->totalZombies = zombies;
    return *game;
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame, false);
  }
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds / kFrame + 0.5f)); }

  static int Status(const Entity& character) { return character.Get<Animator>()->GetInteger("Status"); }
  static float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  platform::testing::TempFolder dataFolder;
  Engine engine{Engine::Options{.dataFolder = dataFolder.Path()}};

 private:
  Entity* holder_ = nullptr;
};
