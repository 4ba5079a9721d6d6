/*
 * Follows the player record through starts of the game: the first-run wipe, loading, saving, and
 * what happens to records that cannot be read. A test prepares the store, starts a manager and
 * then looks at its state, the store's keys, the files in the data folder and the log. An integer
 * FirstGameRun of 1 decides whether a start keeps the store or wipes it, so tests of later starts
 * let one start finish before they plant a record.
 */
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
    // Loads again only because the loop above removed any live manager; otherwise this would
    // return it with its old state. References from before a restart must not be used afterwards.
    return SaveManager::Instance();
  }
  std::string StoredText() { return PlayerPrefs::GetString("save"); }
  // Unreadable text comes back as defaults, so compare with values that differ from the defaults.
  SaveState StoredRecord() { return Helper::Deserialize<SaveState>(StoredText()).value_or(SaveState{}); }
};

TEST_F(SaveRecord, AnEmptyStoreIsMarkedAndGetsTheDefaultRecord) {
  SaveManager::Instance();
  EXPECT_EQ(StoreKeys(), (std::vector<std::string>{"FirstGameRun", "save"}));
  EXPECT_EQ(PlayerPrefs::GetInt("FirstGameRun"), 1);
  EXPECT_EQ(StoredText(), Helper::Serialize(SaveState{}));
}

// Marks of the first-run wipe that say the wipe has not run yet.
void MarkFirstRun(int variant) {
  // Zero, a negative number, the text "1" and no value at all must all count as not run. The text
  // fails because a value of another kind reads as integer 0.
  switch (variant) {
    case 1: PlayerPrefs::SetInt("FirstGameRun", 0); break;
    case 2: PlayerPrefs::SetInt("FirstGameRun", -1); break;
    case 3: PlayerPrefs::SetString("FirstGameRun", "1"); break;
    default: break;  // absent
  }
}

TEST_F(SaveRecord, TheFirstRunWipesWhateverTheStoreHeld) {
  for (int marker = 0; marker < 4; ++marker) {
    SCOPED_TRACE(marker);
    // Removes the mark that the previous pass left, without which variant 0 would not be an absent
    // mark.
    PlayerPrefs::DeleteAll();
    SaveState old;
    old.cash = 900;
    PlayerPrefs::SetString("save", Helper::Serialize(old));
    // An upgrade level kept outside the record, to show that the wipe clears the whole store and
    // not just "save".
    PlayerPrefs::SetInt("PowerUpragdeLevelPrimaryWeapons (WeaponsList)0", 4);
    MarkFirstRun(marker);

    SaveManager& manager = Restart();
    EXPECT_EQ(manager.state.cash, 0);
    EXPECT_EQ(StoreKeys(), (std::vector<std::string>{"FirstGameRun", "save"}));
    EXPECT_EQ(StoredText(), Helper::Serialize(SaveState{}));
  }
}

TEST_F(SaveRecord, AFileStoreIsCopiedAsideBeforeTheFirstRunWipesIt) {
  const auto file = dataFolder / "prefs.db";
  for (int marker = 0; marker < 4; ++marker) {
    SCOPED_TRACE(marker);
    // Each pass needs a new store file, and the copy's name must be free again because the clock
    // gives the same one every time.
    std::filesystem::remove_all(dataFolder.Path());
    std::filesystem::create_directories(dataFolder.Path());
    engine.SetPrefs(platform::OpenSqlitePreferenceStore(file));
    SaveState old;
    old.cash = 900;
    PlayerPrefs::SetString("save", Helper::Serialize(old));
    MarkFirstRun(marker);

    EXPECT_EQ(Restart().state.cash, 0);
    const auto copy = dataFolder / "prefs.db.before-first-run-wipe-20261223-021500";
    // Opening the copy as a store of its own shows that it is a usable database which still holds
    // the 900 cash.
    auto kept = platform::OpenSqlitePreferenceStore(copy);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetString("save"), Helper::Serialize(old));
    EXPECT_NE(log.Lines().back().text.find(copy.string()), std::string::npos) << log.Lines().back().text;
  }
}

TEST_F(SaveRecord, AStoreWithNothingButItsMarkIsNotCopiedAside) {
  engine.SetPrefs(platform::OpenSqlitePreferenceStore(dataFolder / "prefs.db"));
  SaveManager::Instance();
  // The -shm and -wal files belong to SQLite's write-ahead log. The point is that no
  // before-first-run-wipe copy stands beside them.
  EXPECT_EQ(DataFiles(), (std::vector<std::string>{"prefs.db", "prefs.db-shm", "prefs.db-wal"}));
}

TEST_F(SaveRecord, LaterRunsLoadWhatWasSavedAndLoseWhatWasNot) {
  SaveManager& first = SaveManager::Instance();
  first.state.cash = 120;
  // Above the signed 64-bit maximum of about 9.22e18, so it survives only if it is written and
  // read as unsigned.
  first.state.lastChestOpenned = 18'000'000'000'000'000'000u;
  first.Save();
  PlayerPrefs::SetInt("SuperZombieScene1", 2);
  // Changed after Save(), so the restart must bring back 120. The keyed value above needs no
  // Save() to last.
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
  // Empties the store, the first-run mark included, but leaves the live state alone. The Save()
  // that follows therefore writes the 77 golds into an unmarked store, and the next start wipes
  // them.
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
  // Cut off before the closing tag, with golds that are not a number. The readable cash of 12 must
  // not be rescued: the whole record falls back to defaults.
  const std::string damaged = "<?xml version=\"1.0\"?>\n<SaveState><cash>12</cash><golds>lots</golds>";
  PlayerPrefs::SetString("save", damaged);

  SaveManager& manager = Restart();
  EXPECT_EQ(manager.state.cash, 0);
  // The default here is 3, which tells a default record from one that is merely zeroed.
  EXPECT_EQ(manager.state.radarCells, 3);
  // Loading leaves the damaged text in the store; it is replaced only by the Save() further down.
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
  // The same text again must not produce a second file.
  Restart();
  PlayerPrefs::SetString("save", "other garbage");
  const SaveManager& manager = Restart();
  // The clock has not moved, so the different text gets the suffix -2. It is listed first because
  // '-' sorts before '.'.
  EXPECT_EQ(DataFiles(),
            (std::vector<std::string>{"save-unreadable-20261223-021500-2.xml", "save-unreadable-20261223-021500.xml"}));
  EXPECT_EQ(platform::files::ReadText(*manager.unreadableTextKeptAt()), "other garbage");
}

TEST_F(SaveRecord, ARecordOfAnotherKindIsKeptAsideAsItWasStored) {
  SaveManager::Instance();
  // An integer where text belongs. It is kept as "42", and the problem names the kind that was
  // found.
  PlayerPrefs::SetInt("save", 42);
  const SaveManager& manager = Restart();
  EXPECT_EQ(manager.state.currentRank, 1);
  EXPECT_NE(manager.loadProblem().find("an integer, not text"), std::string::npos) << manager.loadProblem();
  EXPECT_EQ(platform::files::ReadText(*manager.unreadableTextKeptAt()), "42");
  EXPECT_NE(log.Lines()[0].text.find("\"save\" holds an integer"), std::string::npos) << log.Lines()[0].text;
}

TEST_F(SaveRecord, AKeyedValueOfAnotherKindReadsZeroAndSaysSo) {
  SaveManager& manager = SaveManager::Instance();
  // The level of map 3 is stored under the key "3".
  PlayerPrefs::SetString("3", "seven");
  EXPECT_EQ(manager.GetUnlockedMapCurrentLevel(3), 0);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_EQ(log.Lines().back().text, "Preference \"3\" holds text (seven), not an integer; reading 0");
}

TEST_F(SaveRecord, AFieldGivenTwiceOrAnImpossibleValueIsLoadedAndLogged) {
  SaveManager::Instance();
  PlayerPrefs::SetString("save", "<SaveState><cash>5</cash><golds>-3</golds><cash>9</cash></SaveState>");
  const SaveManager& manager = Restart();
  EXPECT_EQ(manager.state.cash, 9);
  EXPECT_EQ(manager.state.golds, -3);
  // Warnings do not stop the load: the later cash of 9 wins and the negative golds stay. One log
  // line is written for each warning.
  EXPECT_EQ(manager.loadWarnings(), (std::vector<std::string>{
                                        "<cash> appears more than once; the later value \"9\" is used",
                                        "golds = -3 is below 0",
                                    }));
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(SaveRecord, TemporariesLeftByAKilledCopyAreRemovedAtStartUp) {
  const std::vector<std::string> names = {"save-backup-20261223-021500.xml.tmp-a1B2c3",
                                          "save-unreadable-20261223-021500.xml.tmp-Zz0000", "save-backup-x.xml.tmp-new",
                                          "notes.xml.tmp-old"};
  for (const std::string& name : names) platform::files::WriteTextAtomic(dataFolder / name, "partial");
  // Five minutes is old enough to count as left over. The file that is not aged below stands for a
  // copy still being written.
  const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes{5};
  for (const char* name : {"save-backup-20261223-021500.xml.tmp-a1B2c3",
                           "save-unreadable-20261223-021500.xml.tmp-Zz0000", "notes.xml.tmp-old"}) {
    std::filesystem::last_write_time(dataFolder / name, old);
  }
  SaveManager::Instance();
  // The notes file is old but does not have one of the record's own name prefixes, and the backup
  // file is too new, so both stay.
  EXPECT_EQ(DataFiles(), (std::vector<std::string>{"notes.xml.tmp-old", "save-backup-x.xml.tmp-new"}))
      << "only our own stale temporaries go; one being written now stays";
}

TEST_F(SaveRecord, ANullRecordCountsAsUnreadable) {
  SaveManager::Instance();
  PlayerPrefs::SetString("save",
                         R"(<SaveState xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:nil="true" />)");
  const SaveManager& manager = Restart();
  // For a null root the deserializer returns no record and no problem text, so the manager has to
  // supply this message itself.
  EXPECT_NE(manager.loadProblem().find("null record"), std::string::npos);
  EXPECT_EQ(manager.state.currentRank, 1);
}

}  // namespace
