/*
 * Follows one homing bullet from BulletCameraManager to the head it was sent at. The manager keeps
 * the first target it is given and hands it to the BulletMove it spawns, so the target is set
 * before the spawn. Engine steps then carry the bullet on until the trigger contact switches it
 * off.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "game/mission/BulletCameraManager.h"
#include "game/mission/BulletMove.h"
#include "game/mission/BulletTypes.h"

namespace {

class HomingBullet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterEngineTypes();
    RegisterBulletTypes();
    AudioSystem::UseNullBackend();
  }
  HomingBullet() { InstallEngineServices(engine); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f, false);
  }
  // A zombie's head collider (a trigger contact ends the bullet) `metres` down -Z.
  Entity* HeadAt(float metres) {
    prefab->root = Json::parse(
        R"({"name": "Head", "tag": "ZombieHead", "components": [{"type": "SphereCollider", "radius": 0.2, "isTrigger": true}]})");
    return Instantiate(*prefab, glm::vec3(0.0f, 0.0f, -metres), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }

  Engine engine;
  std::shared_ptr<Prefab> prefab = std::make_shared<Prefab>();
};

TEST_F(HomingBullet, TheManagerKeepsItsFirstTargetAndItsBulletHomesInUntilItTouchesTheHead) {
  Entity* head = HeadAt(12.0f);
  // The decoy stands behind the head on the same line, so a bullet sent at it would meet the head
  // too. The stopping place cannot tell the targets apart; the two target checks do.
  Entity* decoy = HeadAt(30.0f);
  auto* manager = CreateEntity("Bullet Camera Manager")->Add<BulletCameraManager>();
  manager->bulletObject = std::make_shared<Prefab>();
  manager->bulletObject->root = Json::parse(R"({"name": "Homing Bullet", "components": [
      {"type": "Rigidbody", "mass": 0.01, "drag": 2},
      {"type": "SphereCollider", "radius": 0.05},
      {"type": "BulletMove", "moveSpeed": 40}]})");
  manager->SetTarget(head);
  manager->SetTarget(decoy);
  EXPECT_EQ(manager->targetObject.Get(), head);

  Entity* spawn = CreateEntity("Gun Tip");
  spawn->transform().SetPosition({0.0f, 0.0f, 0.0f});
  manager->SpawnBullet(&spawn->transform());
  Run(1);
  BulletMove* bullet = FindObjectOfType<BulletMove>();
  ASSERT_TRUE(bullet);
  EXPECT_EQ(bullet->target.Get(), head);
  const Ref<Entity> flying(&bullet->entity());
  // Contact deactivates the bullet without destroying it, so its position can still be read
  // afterwards. The cap is four seconds of frames.
  for (int frame = 0; frame < 240 && flying->activeSelf(); ++frame) Run(1);
  EXPECT_FALSE(flying->activeSelf());
  // Spheres of radius 0.2 and 0.05 touch with their centres 0.25 apart, so first contact is near z
  // = -11.75.
  EXPECT_NEAR(flying->transform().Position().z, -12.0f, 0.5f);
  EXPECT_NEAR(flying->transform().Position().y, 0.0f, 0.05f) << "gravity is off";
}

}  // namespace
