#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/TempFolder.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/WalCheckpointer.h"

namespace platform {
namespace {

// Writing back to back, the game outruns every checkpoint; the log must still start over instead of
// growing with each write (it used to reach gigabytes).
TEST(WalCheckpointer, TheLogStaysUnderItsLimitWhileTheGameWritesBackToBack) {
  const testing::TempFolder temp;
  const auto file = temp / "prefs.db";
  std::filesystem::path log = file;
  log += "-wal";
  auto store = OpenSqlitePreferenceStore(file);
  uintmax_t largest = 0;
  for (int i = 0; i < 3000; ++i) {
    store->SetInt("setting." + std::to_string(i % 100), i);
    std::error_code missing;
    const uintmax_t size = std::filesystem::file_size(log, missing);
    if (!missing) largest = std::max(largest, size);
  }
  EXPECT_GT(largest, 0u);
  EXPECT_LT(largest, static_cast<uintmax_t>(WalCheckpointer::kLogSizeLimitBytes));
  EXPECT_EQ(store->GetInt("setting.99"), 2999);
}

}  // namespace
}  // namespace platform
