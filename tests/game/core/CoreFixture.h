/*
 * Gives the core tests a fresh engine with a folder of its own, plus builders for small weapon and
 * supply catalogues. A test derives from the fixture, drives the game code, then looks at the
 * results through the preference store, the folder's file names or the captured log. The builders
 * set just the fields they are given, and the rest keep the defaults of their types, which some
 * tests count on.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "game/content/SuppliesList.h"
#include "game/content/WeaponsList.h"
#include "platform/TempFolder.h"
#include "platform/clock/WallClock.h"
#include "platform/prefs/PreferenceStore.h"

// A running engine on a memory store, a data folder of its own and a wall clock
// pinned to 2026-12-23 02:15:00 local time, with the log captured.
class CoreFixture : public ::testing::Test {
 protected:
  static constexpr uint64_t kPinnedTicks = 639'335'889'000'000'000;

  // Runs after the members are built, so the engine starts before the clock is pinned. The
  // destructor lifts the override again, since it would otherwise outlast the test.
  CoreFixture() { platform::WallClock::SetOverride(kPinnedTicks); }
  ~CoreFixture() override { platform::WallClock::SetOverride(std::nullopt); }

  platform::PreferenceStore& store() { return engine.prefs(); }
  std::vector<std::string> StoreKeys() { return store().Keys(); }
  // Files of the data folder, by name.
  std::vector<std::string> DataFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder.Path())) {
      names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives no fixed order, so the names are sorted to compare reliably.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Declared before the engine, which takes its path. Members are destroyed in reverse, so the
  // folder outlives the engine that uses it.
  platform::testing::TempFolder dataFolder;
  Engine engine{Engine::Options{.dataFolder = dataFolder.Path()}};
  LogCapture log;
};

inline WeaponInfo MakeWeapon(std::string name, WeaponBuyWith buyWith, int cashCost, int goldCost, int rank) {
  WeaponInfo weapon;
  weapon.weaponName = std::move(name);
  weapon.buyWith = buyWith;
  weapon.weaponCashUpgradeCost = cashCost;
  weapon.weaponGoldUpgradeCost = goldCost;
  weapon.weaponRank = rank;
  return weapon;
}

inline std::shared_ptr<WeaponsList> MakeWeaponsList(std::string name, WeaponType type,
                                                    std::vector<WeaponInfo> weapons) {
  auto list = std::make_shared<WeaponsList>();
  list->name = std::move(name);
  list->weaponType = type;
  list->weapons = std::move(weapons);
  return list;
}

inline SupplyInfo MakeSupply(std::string title, SupplyType type, BuyWith buyWith, int cost) {
  SupplyInfo supply;
  supply.title = std::move(title);
  supply.supplyType = type;
  supply.buyWith = buyWith;
  supply.purchaseCost = cost;
  return supply;
}
