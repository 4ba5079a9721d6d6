// The autoplay player from the start-up scene through the menu, missions and the store,
// and the record it leaves behind.
#include <fstream>
#include <sstream>

#include "e2e/OutputLines.h"
#include "e2e/ProgramRun.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

class MenuLoop : public Program {
 protected:
  // The record's fields as `save show` prints them.
  LineFields Record() {
    LineFields fields;
    std::istringstream lines(Duskridge(DataDir() + " save show").output);
    std::string line;
    while (std::getline(lines, line)) {
      const size_t equals = line.find(" = ");
      if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 3);
    }
    return fields;
  }
  int StoredInt(const std::string& key) {
    auto store = platform::OpenSqlitePreferenceStore(dir / "data" / "prefs.db", nullptr);
    return store ? store->GetInt(key, 0) : -1;
  }
  // Upgrades bought on a primary weapon, as the store line counts them.
  std::string Upgrades(const std::string& weapon) {
    std::string text;
    for (const auto& [name, prefix] :
         {std::pair{"power", "PowerUpragdeLevel"}, std::pair{"zoom", "ZoomUpragdeLevel"},
          std::pair{"stability", "StabilityUpragdeLevel"}, std::pair{"capacity", "CapacityUpragdeLevel"}}) {
      const int level = StoredInt(std::string(prefix) + "PrimaryWeapons (WeaponsList)" + weapon);
      text += (text.empty() ? "" : ",") + std::string(name) + ":" + std::to_string(std::max(level - 1, 0));
    }
    return text;
  }
};

TEST_F(MenuLoop, TwoMissionsFromStartUpLeaveTheRecordTheLinesDescribe) {
  const ProgramRun run = Duskridge(DataDir() + " --headless --autoplay --missions 2");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto missions = LinesOf(run.output, "mission");
  ASSERT_EQ(missions.size(), 2u) << run.output;
  for (const auto& mission : missions) EXPECT_EQ(mission.at("result"), "completed") << run.output;
  // The level page gives the next unlocked level each time.
  EXPECT_EQ(missions[0].at("level"), "0");
  EXPECT_EQ(missions[1].at("level"), "1");
  const auto stores = LinesOf(run.output, "store");
  LineFields record = Record();
  ASSERT_EQ(stores.size(), missions.size()) << "a store visit after each mission\n" << run.output;
  EXPECT_LT(std::stoi(stores[0].at("cash")), std::stoi(missions[0].at("cash"))) << "the first pay buys upgrades";
  EXPECT_NE(stores[0].at("upgrades"), "power:0,zoom:0,stability:0,capacity:0");
  const LineFields& last = stores.back();
  EXPECT_EQ(last.at("cash"), record["cash"]);
  EXPECT_EQ(last.at("gold"), record["golds"]);
  EXPECT_EQ(last.at("rank"), record["currentRank"]);
  EXPECT_EQ(last.at("primary"), record["selectedPrimaryWeapon"]);
  EXPECT_EQ(last.at("secondary"), record["selectedSecondaryWeapon"]);
  EXPECT_EQ(last.at("radarCells"), record["radarCells"]);
  EXPECT_EQ(last.at("spankyBars"), record["spankyBars"]);
  EXPECT_EQ(last.at("energy"), record["remainingEnergyBars"]);
  EXPECT_EQ(last.at("upgrades"), Upgrades(record["selectedPrimaryWeapon"]));
}

// A menu whose map buttons are gone: the player says which control it could not find and that
// no mission started, and stops with a failure instead of waiting for ever.
TEST_F(MenuLoop, AMissingButtonIsNamedAndTheRunStopsWithAFailure) {
  const std::filesystem::path assets = dir / "assets";
  std::filesystem::copy(DR_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
  const std::filesystem::path menu = assets / "scenes" / "menu.json";
  std::string text = (std::ostringstream() << std::ifstream(menu).rdbuf()).str();
  for (size_t at; (at = text.find("\"Map Buttons\"")) != std::string::npos;) text.replace(at, 13, "\"Map Knobs\"");
  std::ofstream(menu) << text;
  const ProgramRun run = Duskridge(DataDir() + " --assets '" + assets.string() + "' --headless --autoplay");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("autoplay: Map Buttons/Map 0 is not on screen"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("autoplay: no mission started"), std::string::npos) << run.output;
  EXPECT_TRUE(LinesOf(run.output, "mission").empty()) << run.output;
}

}  // namespace
