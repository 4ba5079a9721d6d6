/*
 * Runs the show, export and import commands in process and judges them by exit code, printed text,
 * files written and what the store holds afterwards. The commands work through SaveManager, which
 * wipes a store that lacks its first-run mark. Tests that plant a bad record therefore call
 * Instance() first, so that the mark exists, then change the stored text, and then destroy the
 * live manager so that the command has to load again.
 */
#include <functional>
#include <sstream>

#include "CoreFixture.h"
#include "FailingStore.h"
#include "engine/all/EngineTypes.h"
#include "engine/render/RenderTypes.h"
#include "game/content/GameContentTypes.h"
#include "game/core/Helper.h"
#include "game/core/SaveCommands.h"
#include "game/core/SaveManager.h"
#include "platform/files/Files.h"

namespace {

class SaveCommands : public CoreFixture {
 protected:
  // Input and output files live outside the data folder, so DataFiles() lists just what a command
  // itself leaves there, such as backups.
  platform::testing::TempFolder elsewhere;
  // Text from several commands piles up here within a test unless it is cleared with str("").
  std::ostringstream out;
};

TEST_F(SaveCommands, ShowRunsTheStartUpPathAndPrintsEveryField) {
  EXPECT_EQ(SaveShow(out), 0);
  const std::string shown = out.str();
  // One line for each field of SaveState. A new field changes this count, as well as the default
  // record expected by the XML tests.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 35);
  EXPECT_TRUE(shown.starts_with("golds = 0\ncash = 0\nunlockedMap = 1\n")) << shown;
  EXPECT_NE(shown.find("\nsensitivityMultiplyer = 0.06\nIsSoundOn = true\n"), std::string::npos);
  EXPECT_TRUE(shown.ends_with("gameLoadTime = 0\n"));
  // Showing an empty store is not read-only: it goes through the first run and leaves the mark
  // behind.
  EXPECT_EQ(PlayerPrefs::GetInt("FirstGameRun"), 1);
}

TEST_F(SaveCommands, NoToolWipesAStoreThatHoldsProgressButNoFirstRunMark) {
  SaveState record;
  record.cash = 900;
  platform::files::WriteTextAtomic(elsewhere / "new.xml", Helper::Serialize(SaveState{}));
  const std::function<int()> tools[] = {
      [&] { return SaveShow(out); },
      [&] { return SaveExport(elsewhere / "out.xml", out); },
      [&] { return SaveImport(elsewhere / "new.xml", out); },
  };
  // The store is filled again on each pass, so every tool meets the same unmarked progress. Had
  // one started the manager, key "0" would be gone and "FirstGameRun" would have appeared.
  for (const auto& tool : tools) {
    PlayerPrefs::SetString("save", Helper::Serialize(record));
    PlayerPrefs::SetInt("0", 3);
    out.str("");
    EXPECT_EQ(tool(), 1);
    EXPECT_NE(out.str().find("no first-run mark"), std::string::npos) << out.str();
    EXPECT_EQ(StoreKeys(), (std::vector<std::string>{"0", "save"}));
    EXPECT_EQ(PlayerPrefs::GetString("save"), Helper::Serialize(record));
  }
  EXPECT_FALSE(platform::files::Exists(elsewhere / "out.xml"));
  EXPECT_EQ(DataFiles(), std::vector<std::string>{});
}

TEST_F(SaveCommands, ShowAndExportExitNonZeroWhenTheStoreWasMovedAside) {
  const std::string note = "Preference store \"prefs.db\" was damaged (x); it was moved to \"prefs.db.damaged-1\"";
  // The note alone turns the result into 1. The commands still do their work, so the export below
  // must exist and match the store.
  EXPECT_EQ(SaveShow(out, note), 1);
  EXPECT_TRUE(out.str().starts_with(note)) << out.str();
  EXPECT_EQ(SaveExport(elsewhere / "out.xml", out, note), 1);
  EXPECT_EQ(platform::files::ReadText(elsewhere / "out.xml"), PlayerPrefs::GetString("save"));
}

TEST_F(SaveCommands, ShowReportsAnUnreadableRecord) {
  // Without this first start the planted text would sit in an unmarked store, and the command
  // would stop at the missing mark before it read the record.
  SaveManager::Instance();
  PlayerPrefs::SetString("save", "<SaveState><cash>x</cash></SaveState>");
  Destroy(&SaveManager::Instance().entity());
  EXPECT_EQ(SaveShow(out), 1);
  EXPECT_NE(out.str().find("cannot be read"), std::string::npos);
}

TEST_F(SaveCommands, ExportWritesTheStoredTextExactly) {
  SaveManager::Instance().state.cash = 321;
  // Export copies the stored text, not the live state, so the 321 has to be saved first.
  SaveManager::Instance().Save();
  EXPECT_EQ(SaveExport(elsewhere / "record.xml", out), 0);
  EXPECT_EQ(platform::files::ReadText(elsewhere / "record.xml"), PlayerPrefs::GetString("save"));
  EXPECT_NE(out.str().find("record.xml"), std::string::npos);

  // A missing target folder is not created; the export fails instead.
  EXPECT_EQ(SaveExport(elsewhere / "missing-folder" / "record.xml", out), 1);
}

TEST_F(SaveCommands, ImportRefusesWhatIsNotARecordAndChangesNothing) {
  SaveManager::Instance().state.golds = 8;
  SaveManager::Instance().Save();
  const std::string before = PlayerPrefs::GetString("save");
  // Well-formed XML with a value that is not a number, so the refusal comes from reading the field
  // and not from the XML syntax.
  platform::files::WriteTextAtomic(elsewhere / "bad.xml", "<SaveState><golds>eight</golds></SaveState>");

  EXPECT_EQ(SaveImport(elsewhere / "bad.xml", out), 1);
  EXPECT_EQ(SaveImport(elsewhere / "absent.xml", out), 1);
  // The output is not cleared between the two imports, so both messages are looked for in the same
  // text.
  EXPECT_NE(out.str().find("is not a player record: <golds> holds \"eight\""), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("cannot read"), std::string::npos);
  EXPECT_EQ(PlayerPrefs::GetString("save"), before);
  // No backup either: a refused import must stop before it writes anything.
  EXPECT_EQ(DataFiles(), std::vector<std::string>{});
}

TEST_F(SaveCommands, ImportBacksUpTheReplacedRecordAndStoresTheNewOne) {
  SaveManager::Instance().state.golds = 8;
  SaveManager::Instance().Save();
  const std::string replaced = PlayerPrefs::GetString("save");
  SaveState imported;
  imported.cash = 4000;
  imported.currentRank = 6;
  platform::files::WriteTextAtomic(elsewhere / "new.xml", Helper::Serialize(imported));

  EXPECT_EQ(SaveImport(elsewhere / "new.xml", out), 0);
  // The name is built from the wall clock, so an exact match depends on the clock standing still
  // during the test.
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"save-backup-20261223-021500.xml"});
  EXPECT_EQ(platform::files::ReadText(dataFolder / "save-backup-20261223-021500.xml"), replaced);
  EXPECT_NE(out.str().find((dataFolder / "save-backup-20261223-021500.xml").string()), std::string::npos);
  EXPECT_EQ(PlayerPrefs::GetString("save"), Helper::Serialize(imported));
  // Read without destroying the manager first. If Instance() still held the old record after an
  // import, its next Save() would undo the import.
  EXPECT_EQ(SaveManager::Instance().state.cash, 4000);
}

TEST_F(SaveCommands, ImportBacksUpARecordOfAnotherKindAsItWasStored) {
  SaveManager::Instance();
  // A float under the key that normally holds text. The backup must contain its value as text,
  // 2.5, and not an empty string.
  PlayerPrefs::SetFloat("save", 2.5f);
  Destroy(&SaveManager::Instance().entity());
  platform::files::WriteTextAtomic(elsewhere / "new.xml", Helper::Serialize(SaveState{}));
  EXPECT_EQ(SaveImport(elsewhere / "new.xml", out), 0) << out.str();
  EXPECT_EQ(platform::files::ReadText(dataFolder / "save-backup-20261223-021500.xml"), "2.5");
}

TEST_F(SaveCommands, ImportWarnsOfEveryValueTheRulesDoNotAllowAndStoresTheRecord) {
  // No other test here registers these types, and no other expects a warning drawn from the maps
  // catalogue.
  RegisterEngineTypes();
  RegisterRenderTypes();
  RegisterGameContentTypes();
  // currentRank is given twice and the later value counts, so the range warning names -2147483648
  // and not 0. Odd values only cause warnings: the import still returns 0.
  platform::files::WriteTextAtomic(elsewhere / "odd.xml",
                                   "<SaveState><golds>-1</golds><currentRank>0</currentRank><currentRank>-2147483648"
                                   "</currentRank><selectedMap>2000000000</selectedMap><currentXP>NaN</currentXP>"
                                   "</SaveState>");
  EXPECT_EQ(SaveImport(elsewhere / "odd.xml", out), 0);
  const std::string said = out.str();
  for (const char* warning : {"warning: <currentRank> appears more than once; the later value \"-2147483648\" is used",
                              "warning: golds = -1 is below 0", "warning: currentRank = -2147483648 is below 1",
                              "warning: currentXP = NaN is not a finite number of 0 or more",
                              "warning: selectedMap = 2000000000 is outside the maps catalogue"}) {
    EXPECT_NE(said.find(warning), std::string::npos) << warning << "\n" << said;
  }
  // The value is stored as given, not clamped to the catalogue.
  EXPECT_EQ(SaveManager::Instance().state.selectedMap, 2'000'000'000);
}

TEST_F(SaveCommands, ImportThatCannotBeStoredSaysWhyAndExitsNonZero) {
  auto owned = std::make_unique<FailingStore>();
  // The reference is taken before ownership moves to the engine, and is valid only while the
  // engine keeps this store.
  FailingStore& failing = *owned;
  engine.SetPrefs(std::move(owned));
  SaveManager::Instance().state.golds = 8;
  SaveManager::Instance().Save();
  const std::string before = PlayerPrefs::GetString("save");
  platform::files::WriteTextAtomic(elsewhere / "new.xml", Helper::Serialize(SaveState{}));
  // Switched on only after the setup has saved, so that there is an earlier record which must
  // survive.
  failing.failWrites = true;

  EXPECT_EQ(SaveImport(elsewhere / "new.xml", out), 1);
  EXPECT_NE(out.str().find("disk is full"), std::string::npos) << out.str();
  // The success message must not appear when the write failed.
  EXPECT_EQ(out.str().find("imported the player record"), std::string::npos) << out.str();
  EXPECT_EQ(PlayerPrefs::GetString("save"), before);
}

TEST_F(SaveCommands, ImportOnAFreshStoreIsNotUndoneByTheFirstRunWipe) {
  SaveState imported;
  imported.golds = 55;
  platform::files::WriteTextAtomic(elsewhere / "new.xml", Helper::Serialize(imported));
  EXPECT_EQ(SaveImport(elsewhere / "new.xml", out), 0);

  // Forces a real load from the store. If the import had left no first-run mark, this start would
  // count as the first one and wipe the 55 golds.
  Destroy(&SaveManager::Instance().entity());
  EXPECT_EQ(SaveManager::Instance().state.golds, 55);
}

}  // namespace
