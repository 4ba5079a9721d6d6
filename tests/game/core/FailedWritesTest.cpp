/*
 * Replaces the engine's store with one that can refuse writes, then follows SaveManager through
 * failure, recovery and a second failure. The fixture keeps a plain pointer to the store to flip
 * its switch, and the captured log shows how often the player was told.
 */
#include "CoreFixture.h"
#include "FailingStore.h"
#include "engine/core/World.h"
#include "game/core/Helper.h"
#include "game/core/SaveManager.h"
#include "game/core/UnsavedProgressNotice.h"

namespace {

class FailedWrites : public CoreFixture {
 protected:
  FailedWrites() {
    auto owned = std::make_unique<FailingStore>();
    // Taken before the move, because owned is empty afterwards. The engine owns the store from
    // then on.
    failing = owned.get();
    engine.SetPrefs(std::move(owned));
  }

  size_t NoticeLines() const {
    size_t count = 0;
    for (const auto& line : log.Lines()) count += line.text.starts_with("Progress cannot be saved");
    return count;
  }

  FailingStore* failing = nullptr;
};

TEST_F(FailedWrites, TheGameGoesOnTellsThePlayerOnceAndTheNextSaveTriesAgain) {
  SaveManager& manager = SaveManager::Instance();
  failing->failWrites = true;
  manager.state.cash = 300;
  manager.Save();
  EXPECT_FALSE(manager.saved());
  // This write fails as well, yet the count below stays at one line for the whole run of failures.
  manager.UnlockedMapLevel(0, 2);
  manager.Save();
  EXPECT_EQ(NoticeLines(), 1u);
  EXPECT_NE(log.Lines().back().text.find("disk is full"), std::string::npos) << log.Lines().back().text;
  const auto* notice = FindObjectOfType<UnsavedProgressNotice>(true);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->secondsShown(), 0.0f) << "a window-less run only logs";

  failing->failWrites = false;
  manager.Save();
  EXPECT_TRUE(manager.saved());
  // The 300 set during the failure was kept in memory, so the first good save stores it.
  EXPECT_EQ(Helper::Deserialize<SaveState>(PlayerPrefs::GetString("save"))->cash, 300);

  failing->failWrites = true;
  manager.Save();
  EXPECT_EQ(NoticeLines(), 2u) << "a failure after a good save is told again";
}

}  // namespace
