#include "CoreFixture.h"
#include "engine/core/World.h"
#include "game/core/Helper.h"
#include "game/core/SaveManager.h"
#include "platform/files/Files.h"

namespace {

class SaveRecord : public CoreFixture {
 protected:
  // A (re)start of the game as far as the record goes: any manager goes, a new one loads.
  SaveManager& Restart() {
    while (SaveManager* live = FindObjectOfType<SaveManager>()) Destroy(&live->entity());
    return SaveManager::Instance();
  }
  std::string StoredText() { return PlayerPrefs::GetString("save"); }
  SaveState StoredRecord() { return Helper::Deserialize<SaveState>(StoredText()).value_or(SaveState{}); }
};

TEST_F(SaveRecord, AnEmptyStoreIsMarkedAndGetsTheDefaultRecord) {
  SaveManager::Instance();
  EXPECT_EQ(StoreKeys(), (std::vector<std::string>{"FirstGameRun", "save"}));
  EXPECT_EQ(PlayerPrefs::GetInt("FirstGameRun"), 1);
  EXPECT_EQ(StoredText(), Helper::Serialize(SaveState{}));
}

TEST_F(SaveRecord, TheFirstRunWipesWhateverTheStoreHeld) {
  for (const std::optional<int> marker : {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{-1}}) {
    SCOPED_TRACE(marker.value_or(999));
    PlayerPrefs::DeleteAll();
    SaveState old;
    old.cash = 900;
    PlayerPrefs::SetString("save", Helper::Serialize(old));
    PlayerPrefs::SetInt("PowerUpragdeLevelPrimaryWeapons (WeaponsList)0", 4);
    if (marker) PlayerPrefs::SetInt("FirstGameRun", *marker);

    SaveManager& manager = Restart();
    EXPECT_EQ(manager.state.cash, 0);
    EXPECT_EQ(StoreKeys(), (std::vector<std::string>{"FirstGameRun", "save"}));
    EXPECT_EQ(StoredText(), Helper::Serialize(SaveState{}));
  }
}

TEST_F(SaveRecord, LaterRunsLoadWhatWasSavedAndLoseWhatWasNot) {
  SaveManager& first = SaveManager::Instance();
  first.state.cash = 120;
  first.state.lastChestOpenned = 18'000'000'000'000'000'000u;
  first.Save();
  PlayerPrefs::SetInt("SuperZombieScene1", 2);
  first.state.cash = 5000;

  SaveManager& second = Restart();
  EXPECT_EQ(second.state.cash, 120);
  EXPECT_EQ(second.state.lastChestOpenned, 18'000'000'000'000'000'000u);
  EXPECT_EQ(PlayerPrefs::GetInt("SuperZombieScene1"), 2);
}

TEST_F(SaveRecord, ResetThenSaveLeavesOnlyTheRecordWhichTheNextStartWipes) {
  SaveManager& manager = SaveManager::Instance();
  manager.state.golds = 77;
  PlayerPrefs::SetInt("0", 3);
  manager.Reset();
  EXPECT_EQ(manager.state.golds, 77);
  manager.Save();
  EXPECT_EQ(StoreKeys(), (std::vector<std::string>{"save"}));
  EXPECT_EQ(StoredRecord().golds, 77);

  SaveManager& next = Restart();
  EXPECT_EQ(next.state.golds, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("FirstGameRun"), 1);
  EXPECT_EQ(StoredText(), Helper::Serialize(SaveState{}));
}

TEST_F(SaveRecord, AnUnreadableRecordIsKeptAsideAndTheGameStartsOnDefaults) {
  SaveManager::Instance();
  const std::string damaged = "<?xml version=\"1.0\"?>\n<SaveState><cash>12</cash><golds>lots</golds>";
  PlayerPrefs::SetString("save", damaged);

  SaveManager& manager = Restart();
  EXPECT_EQ(manager.state.cash, 0);
  EXPECT_EQ(manager.state.radarCells, 3);
  EXPECT_EQ(StoredText(), damaged);
  ASSERT_TRUE(manager.unreadableTextKeptAt().has_value());
  EXPECT_EQ(manager.unreadableTextKeptAt()->filename(), "save-unreadable-20261223-021500.xml");
  EXPECT_EQ(platform::files::ReadText(*manager.unreadableTextKeptAt()), damaged);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find("cannot be read"), std::string::npos);
  EXPECT_NE(log.Lines()[0].text.find("save-unreadable-20261223-021500.xml"), std::string::npos);

  manager.state.cash = 40;
  manager.Save();
  EXPECT_EQ(StoredRecord().cash, 40);
}

TEST_F(SaveRecord, TheSameUnreadableTextIsKeptOnceAndADifferentOneBesideIt) {
  SaveManager::Instance();
  PlayerPrefs::SetString("save", "garbage");
  Restart();
  Restart();
  PlayerPrefs::SetString("save", "other garbage");
  const SaveManager& manager = Restart();
  EXPECT_EQ(DataFiles(),
            (std::vector<std::string>{"save-unreadable-20261223-021500-2.xml", "save-unreadable-20261223-021500.xml"}));
  EXPECT_EQ(platform::files::ReadText(*manager.unreadableTextKeptAt()), "other garbage");
}

TEST_F(SaveRecord, ANullRecordCountsAsUnreadable) {
  SaveManager::Instance();
  PlayerPrefs::SetString("save", R"(<SaveState xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:nil="true" />)");
  const SaveManager& manager = Restart();
  EXPECT_NE(manager.loadProblem().find("null record"), std::string::npos);
  EXPECT_EQ(manager.state.currentRank, 1);
}

}  // namespace
