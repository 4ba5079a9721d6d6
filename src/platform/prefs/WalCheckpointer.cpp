#include "platform/prefs/WalCheckpointer.h"

namespace platform {

WalCheckpointer::WalCheckpointer(sqlite::Connection connection)
    : connection(std::move(connection)),
      checkpoint(sqlite::PrepareCached(this->connection.get(), "PRAGMA wal_checkpoint(PASSIVE)")),
      worker([this] { Run(); }) {}

WalCheckpointer::~WalCheckpointer() {
  {
    std::lock_guard lock{mutex};
    stopping = true;
  }
  wake.notify_one();
  worker.join();
}

void WalCheckpointer::NoteWrite() {
  if (pendingWrites.fetch_add(1, std::memory_order_relaxed) + 1 == kWritesPerCheckpoint) wake.notify_one();
}

void WalCheckpointer::Run() {
  std::unique_lock lock{mutex};
  auto period = kDirtyPeriod;
  while (!stopping) {
    // A notification missed between the check and the wait only delays the checkpoint by the period.
    wake.wait_for(lock, period, [this] {
      return stopping || pendingWrites.load(std::memory_order_relaxed) >= kWritesPerCheckpoint;
    });
    if (stopping) break;
    period = kDirtyPeriod;
    if (pendingWrites.exchange(0, std::memory_order_relaxed) == 0) continue;
    lock.unlock();
    Checkpoint();
    lock.lock();
    if (pendingWrites.load(std::memory_order_relaxed) > 0) period = kCatchUpPeriod;
  }
}

void WalCheckpointer::Checkpoint() {
  if (!checkpoint) return;
  // Frames one round leaves behind (another process checkpointing at the same moment, say) are
  // picked up by the next; they are safe in the log meanwhile.
  sqlite::StatementUse use{checkpoint.get()};
  while (sqlite3_step(use.Get()) == SQLITE_ROW) {
  }
}

}  // namespace platform
