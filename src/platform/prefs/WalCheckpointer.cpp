#include "platform/prefs/WalCheckpointer.h"

namespace platform {
namespace {

constexpr int64_t kFrameBytes = 4096 + 24;  // a page and its frame header
static_assert(WalCheckpointer::kFullLogFrames * kFrameBytes < WalCheckpointer::kLogSizeLimitBytes,
              "a full log leaves room under the size limit for the writes that overshoot it");

sqlite::Connection WithBusyTimeout(sqlite::Connection connection, int milliseconds) {
  sqlite3_busy_timeout(connection.get(), milliseconds);
  return connection;
}

}  // namespace

WalCheckpointer::WalCheckpointer(sqlite3* writer, sqlite::Connection connection)
    : writer(writer),
      connection(WithBusyTimeout(std::move(connection), kRestartBusyMilliseconds)),
      passive(sqlite::PrepareCached(this->connection.get(), "PRAGMA wal_checkpoint(PASSIVE)")),
      restart(sqlite::PrepareCached(this->connection.get(), "PRAGMA wal_checkpoint(RESTART)")),
      worker([this] { Run(); }) {
  sqlite3_wal_hook(writer, &WalCheckpointer::OnCommit, this);
}

WalCheckpointer::~WalCheckpointer() {
  sqlite3_wal_hook(writer, nullptr, nullptr);
  {
    std::lock_guard lock{mutex};
    stopping = true;
  }
  wake.notify_one();
  worker.join();
}

// Runs on the writer's thread once a commit is done and its write lock released.
int WalCheckpointer::OnCommit(void* self, sqlite3*, const char*, int logFrames) {
  static_cast<WalCheckpointer*>(self)->NoteCommit(static_cast<uint32_t>(logFrames));
  return SQLITE_OK;
}

void WalCheckpointer::NoteCommit(uint32_t frames) {
  {
    std::lock_guard lock{mutex};
    logFrames = frames;
    committedSinceRound = true;
    if (frames < kFullLogFrames) waitAtFrames = kFullLogFrames;
    if (frames < kCheckpointFrames) return;
  }
  wake.notify_one();
}

void WalCheckpointer::BeforeWrite() {
  std::unique_lock lock{mutex};
  if (logFrames >= waitAtFrames) {
    WaitForRestart(lock);
    // While another program keeps the log from starting over, the writer waits once per batch of
    // growth rather than at every write.
    waitAtFrames = logFrames + kCheckpointFrames;
  }
}

void WalCheckpointer::WaitForRestart(std::unique_lock<std::mutex>& lock) {
  restartWanted = true;
  const uint64_t restartRound = roundsStarted + 1;
  wake.notify_one();
  finished.wait_for(lock, kLongestRestartWait, [&] { return stopping || roundsFinished >= restartRound; });
}

void WalCheckpointer::Run() {
  std::unique_lock lock{mutex};
  for (Round round = NextRound(lock); round != Round::None; round = NextRound(lock)) {
    ++roundsStarted;
    committedSinceRound = false;
    restartWanted = false;
    lock.unlock();
    Checkpoint(round);
    lock.lock();
    ++roundsFinished;
    finished.notify_all();
  }
}

WalCheckpointer::Round WalCheckpointer::NextRound(std::unique_lock<std::mutex>& lock) {
  for (;;) {
    // A round starts right after a commit, when the writer is least likely to come in while it runs.
    const bool due = wake.wait_for(lock, kIdlePeriod, [this] {
      return stopping || restartWanted || (committedSinceRound && logFrames >= kCheckpointFrames);
    });
    if (stopping) return Round::None;
    if (restartWanted) return Round::Restart;
    if (due || committedSinceRound) return Round::Passive;
  }
}

void WalCheckpointer::Checkpoint(Round round) {
  sqlite3_stmt* statement = round == Round::Restart ? restart.get() : passive.get();
  if (!statement) return;
  // Frames one round leaves behind (another program writing or reading at the same moment, say) are
  // picked up by the next; they are safe in the log meanwhile.
  sqlite::StatementUse use{statement};
  while (sqlite3_step(use.Get()) == SQLITE_ROW) {
  }
}

}  // namespace platform
