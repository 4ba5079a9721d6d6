/*
 * Base for tests that run the real player rig with its weapons, save record and catalogues. A
 * suite registers the component types once, each test installs the services on its own engine, and
 * SpawnRig then builds the rig and runs a frame. The accessors look components up on that rig at
 * each call.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "game/characters/CharacterTypes.h"
#include "game/content/GameContentTypes.h"
#include "game/content/WeaponsList.h"
#include "game/core/CoreFixture.h"
#include "game/core/GameCoreTypes.h"
#include "game/core/SaveManager.h"
#include "game/economy/EconomyTypes.h"
#include "game/mission/BulletTypes.h"
#include "game/mission/MissionFlowTypes.h"
#include "game/mission/RanksTypes.h"
#include "game/weapons/AddSelectedWeapon.h"
#include "game/weapons/WeaponsTypes.h"
#include "kits/KitTypes.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/WeaponSwitcher.h"

// The shipped player rig on a memory store, stepped like a 60 fps headless run.
class RigFixture : public CoreFixture {
 protected:
  static void SetUpTestSuite() {
    // Prefabs name their components by type, so registration comes before a test instantiates the
    // rig.
    RegisterEngineTypes();
    RegisterKitTypes();
    RegisterGameContentTypes();
    RegisterGameCoreTypes();
    RegisterCharacterTypes();
    RegisterEconomyTypes();
    RegisterRanksTypes();
    RegisterBulletTypes();
    RegisterMissionFlowTypes();
    RegisterWeaponsTypes();
    AudioSystem::UseNullBackend();
  }
  RigFixture() : save(SaveManager::Instance()) { InstallEngineServices(engine); }

  // Places the rig at the origin looking down -Z and runs its first frame.
  Entity& SpawnRig() {
    // Weapon choices, upgrades and trial settings must be in the save before this point, because
    // the rig reads them as it starts up.
    rig = Instantiate(*Assets::Load<Prefab>("prefabs/player/player_rig.json"));
    Run(1);
    return *rig;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame, false);
  }
  // This and the next two accessors dereference the rig, so they need SpawnRig, or an assignment
  // to `rig`, first.
  AddSelectedWeapon& setup() const { return *rig->Get<AddSelectedWeapon>(); }
  WeaponSwitcher& switcher() const { return *rig->Get<WeaponSwitcher>(); }
  // Slot 1 holds the sniper rifle from the primary catalogue, slot 2 the rifle from the secondary
  // one.
  FpsWeapon& WeaponIn(int slot) const { return *switcher().WeaponAt(slot); }
  std::shared_ptr<WeaponsList> primary() const { return Assets::Load<WeaponsList>("catalogues/primary_weapons.json"); }
  std::shared_ptr<WeaponsList> secondary() const {
    return Assets::Load<WeaponsList>("catalogues/secondary_weapons.json");
  }

  static constexpr float kFrame = 1.0f / 60.0f;
  SaveManager& save;
  // Null until a rig is spawned.
  Entity* rig = nullptr;
};
