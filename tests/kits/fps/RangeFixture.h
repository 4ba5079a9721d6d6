#pragma once

#include <string>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "kits/KitFixture.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/Ironsights.h"
#include "kits/fps/WeaponHitHandler.h"
#include "kits/fps/WeaponSwitcher.h"

// Notes each hit it is handed, by its own name and what was hit.
class HitRecorder : public WeaponHitHandler {
 public:
  std::string name;
  std::vector<std::string>* journal = nullptr;
  void HandleHit(const RaycastHit& hit, FpsWeapon& weapon) override {
    journal->push_back(name + ":" + hit.entity()->name + ":" + std::to_string(weapon.damage));
  }
};

// The kit's rig on a shooting range: a target box 20 m ahead at eye height, a trigger
// screen halfway there (shots pass through it) and the ground.
class RangeTest : public KitTest {
 protected:
  void SetUp() override {
    LoadScene(R"({"entities": [
      {"name": "Ground", "components": [{"type": "BoxCollider", "size": [100, 1, 100], "center": [0, -0.5, 0]}]},
      {"name": "Target", "position": [0, 1.6, -20], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}]},
      {"name": "Screen", "position": [0, 1.6, -10],
       "components": [{"type": "BoxCollider", "size": [3, 3, 0.1], "isTrigger": true}]},
      {"prefab": "prefabs/fps/rig.json"}]})");
    Run();
    player = FindObjectOfType<FpsPlayer>();
    ASSERT_NE(player, nullptr);
    switcher = player->Get<WeaponSwitcher>();
    camera = player->entity().GetInChildren<FpsCameraController>();
    sights = player->entity().GetInChildren<Ironsights>();
    sniper = switcher->WeaponAt(0);
    carbine = switcher->WeaponAt(1);
    ASSERT_TRUE(sniper && carbine && camera && sights);
  }

  HitRecorder* Recorder(FpsWeapon* weapon, const std::string& name) {
    auto* recorder = weapon->entity().Add<HitRecorder>();
    recorder->name = name;
    recorder->journal = &journal;
    return recorder;
  }

  FpsPlayer* player = nullptr;
  WeaponSwitcher* switcher = nullptr;
  FpsCameraController* camera = nullptr;
  Ironsights* sights = nullptr;
  FpsWeapon* sniper = nullptr;
  FpsWeapon* carbine = nullptr;
  std::vector<std::string> journal;
};
