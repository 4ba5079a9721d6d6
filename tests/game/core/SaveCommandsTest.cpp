#include <sstream>

#include "CoreFixture.h"
#include "game/core/Helper.h"
#include "game/core/SaveCommands.h"
#include "game/core/SaveManager.h"
#include "platform/files/Files.h"

namespace {

class SaveCommands : public CoreFixture {
 protected:
  platform::testing::TempFolder elsewhere;
  std::ostringstream out;
};

TEST_F(SaveCommands, ShowRunsTheStartUpPathAndPrintsEveryField) {
  PlayerPrefs::SetString("save", "left over from before the first run");
  EXPECT_EQ(SaveShow(out), 0);
  const std::string shown = out.str();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 35);
  EXPECT_TRUE(shown.starts_with("golds = 0\ncash = 0\nunlockedMap = 1\n")) << shown;
  EXPECT_NE(shown.find("\nsensitivityMultiplyer = 0.06\nIsSoundOn = true\n"), std::string::npos);
  EXPECT_TRUE(shown.ends_with("gameLoadTime = 0\n"));
  EXPECT_EQ(PlayerPrefs::GetInt("FirstGameRun"), 1);
}

TEST_F(SaveCommands, ShowReportsAnUnreadableRecord) {
  SaveManager::Instance();
  PlayerPrefs::SetString("save", "<SaveState><cash>x</cash></SaveState>");
  Destroy(&SaveManager::Instance().entity());
  EXPECT_EQ(SaveShow(out), 1);
  EXPECT_NE(out.str().find("cannot be read"), std::string::npos);
}

TEST_F(SaveCommands, ExportWritesTheStoredTextExactly) {
  SaveManager::Instance().state.cash = 321;
  SaveManager::Instance().Save();
  EXPECT_EQ(SaveExport(elsewhere / "record.xml", out), 0);
  EXPECT_EQ(platform::files::ReadText(elsewhere / "record.xml"), PlayerPrefs::GetString("save"));
  EXPECT_NE(out.str().find("record.xml"), std::string::npos);

  EXPECT_EQ(SaveExport(elsewhere / "missing-folder" / "record.xml", out), 1);
}

TEST_F(SaveCommands, ImportRefusesWhatIsNotARecordAndChangesNothing) {
  SaveManager::Instance().state.golds = 8;
  SaveManager::Instance().Save();
  const std::string before = PlayerPrefs::GetString("save");
  platform::files::WriteTextAtomic(elsewhere / "bad.xml", "<SaveState><golds>eight</golds></SaveState>");

  EXPECT_EQ(SaveImport(elsewhere / "bad.xml", out), 1);
  EXPECT_EQ(SaveImport(elsewhere / "absent.xml", out), 1);
  EXPECT_NE(out.str().find("is not a player record: <golds> holds \"eight\""), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("cannot read"), std::string::npos);
  EXPECT_EQ(PlayerPrefs::GetString("save"), before);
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
  EXPECT_EQ(DataFiles(), std::vector<std::string>{"save-backup-20261223-021500.xml"});
  EXPECT_EQ(platform::files::ReadText(dataFolder / "save-backup-20261223-021500.xml"), replaced);
  EXPECT_NE(out.str().find((dataFolder / "save-backup-20261223-021500.xml").string()), std::string::npos);
  EXPECT_EQ(PlayerPrefs::GetString("save"), Helper::Serialize(imported));
  EXPECT_EQ(SaveManager::Instance().state.cash, 4000);
}

TEST_F(SaveCommands, ImportOnAFreshStoreIsNotUndoneByTheFirstRunWipe) {
  SaveState imported;
  imported.golds = 55;
  platform::files::WriteTextAtomic(elsewhere / "new.xml", Helper::Serialize(imported));
  EXPECT_EQ(SaveImport(elsewhere / "new.xml", out), 0);

  Destroy(&SaveManager::Instance().entity());
  EXPECT_EQ(SaveManager::Instance().state.golds, 55);
}

}  // namespace
