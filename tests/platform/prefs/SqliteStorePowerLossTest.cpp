#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/TempFolder.h"
#include "platform/prefs/PowerCutVfs.h"
#include "platform/prefs/PreferenceStore.h"

namespace platform {
namespace {

using testing::PowerCutVfs;
using testing::TempFolder;

// The writes alternate between a record under "save" (odd write numbers) and a counter under "last"
// (even ones). What survives then shows both that the record is whole and that the store kept its
// writes in order, up to some write: the other key holds the write just before it.
std::string Record(uint64_t number) {
  std::string text = "record " + std::to_string(number) + ":";
  // Mostly a line or a paragraph; one in eight spills over onto pages of its own.
  const size_t length = number % 8 == 1 ? 4000 + number % 5000 : 20 + number * 2654435761u % 600;
  uint64_t state = number;
  while (text.size() < length) {
    state = state * 6364136223846793005u + 1442695040888963407u;
    text += static_cast<char>('a' + (state >> 33) % 26);
  }
  return text;
}

uint64_t NumberOf(const std::string& record) {
  return record.rfind("record ", 0) == 0 ? std::strtoull(record.c_str() + 7, nullptr, 10) : 0;
}

// Sessions of writes (the store closed and opened again between them), mostly short, some long
// enough for the background checkpoints; the event at which the power goes, anywhere from opening
// the first session to after the last write; and how long a sync takes: on a slow disk the writer
// outruns the checkpoints and fills the log.
struct Trial {
  std::vector<int> sessionWrites;
  uint64_t failingEvent;
  std::chrono::microseconds syncTime;
};

Trial PlanTrial(std::mt19937_64& random) {
  Trial trial;
  int writes = 0;
  bool anyLong = false;
  for (auto sessions = 1 + random() % 3; sessions > 0; --sessions) {
    // Long sessions reach the background checkpoints (256 logged pages).
    const bool longSession = random() % 32 == 0;
    trial.sessionWrites.push_back(static_cast<int>(longSession ? 200 + random() % 800 : 1 + random() % 20));
    writes += trial.sessionWrites.back();
    anyLong = anyLong || longSession;
  }
  trial.failingEvent = 1 + random() % static_cast<uint64_t>(3 * writes + 30);
  trial.syncTime = std::chrono::microseconds{anyLong && random() % 2 == 0 ? 2000 : 0};
  return trial;
}

// Runs the trial until the power fails (at the end if it has not); the number of the last write made.
uint64_t RunUntilThePowerFails(const std::filesystem::path& file, const Trial& trial, PowerCutVfs& vfs) {
  vfs.Arm(trial.failingEvent);
  std::unique_ptr<PreferenceStore> store;
  uint64_t number = 0;
  for (const int writes : trial.sessionWrites) {
    store.reset();
    std::string problem;
    vfs.SetSyncTime({});
    store = OpenSqlitePreferenceStore(file, &problem);
    EXPECT_EQ(problem, "");
    vfs.SetSyncTime(trial.syncTime);
    for (int i = 0; i < writes && !vfs.PowerFailed(); ++i) {
      ++number;
      if (number % 2 == 1) {
        store->SetString("save", Record(number));
      } else {
        store->SetInt("last", static_cast<int32_t>(number));
      }
      vfs.NoteReturnedWrite(number);
    }
    if (vfs.PowerFailed()) break;
  }
  vfs.FailNow();
  vfs.SetSyncTime({});
  store.reset();  // what closing writes is lost with the power
  return number;
}

std::string IntegrityCheck(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_stmt* check = nullptr;
  std::string verdict = "(could not run)";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
      sqlite3_step(check) == SQLITE_ROW) {
    verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  }
  sqlite3_finalize(check);
  sqlite3_close(db);
  return verdict;
}

// The store opens without complaint and holds whole values of every write up to one made no earlier
// than the last sync of its log and no later than the last write.
void ExpectWholeWritesUpTo(const std::filesystem::path& file, uint64_t durable, uint64_t last) {
  std::string problem;
  auto store = OpenSqlitePreferenceStore(file, &problem);
  EXPECT_EQ(problem, "");
  const std::string saved = store->GetString("save");
  const uint64_t savedNumber = NumberOf(saved);
  EXPECT_EQ(saved, savedNumber > 0 ? Record(savedNumber) : "") << "a torn record";
  const auto counter = static_cast<uint64_t>(store->GetInt("last"));
  const uint64_t kept = std::max(savedNumber, counter);
  EXPECT_GE(kept, durable) << "a synced write was lost";
  EXPECT_LE(kept, last);
  EXPECT_EQ(std::min(savedNumber, counter), kept > 0 ? kept - 1 : 0) << "writes kept out of order";
  store.reset();
  EXPECT_EQ(IntegrityCheck(file), "ok");
}

TEST(SqliteStorePowerLoss, KeepsEveryWriteUpToTheLastSyncWholeAndInOrder) {
  constexpr int kTrials = 1000;
  constexpr uint64_t kSeed = 20261225;
  const TempFolder temp;
  const auto file = temp / "prefs.db";
  PowerCutVfs vfs;
  int trialsWithSyncedWrites = 0;
  for (int trial = 0; trial < kTrials && !HasFailure(); ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial) + " of seed " + std::to_string(kSeed));
    std::mt19937_64 random{kSeed + static_cast<uint64_t>(trial)};
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);

    const uint64_t last = RunUntilThePowerFails(file, PlanTrial(random), vfs);
    const uint64_t durable = vfs.DurableWrite();
    vfs.CutPower(random);
    ExpectWholeWritesUpTo(file, durable, last);
    trialsWithSyncedWrites += durable > 0;
  }
  // Enough trials sync before the power goes for the losses of synced writes to be tested.
  EXPECT_GT(trialsWithSyncedWrites, kTrials / 10);
}

}  // namespace
}  // namespace platform
