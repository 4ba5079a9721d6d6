#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/prefs/SqliteHandles.h"

namespace platform {

// Copies the write-ahead log back into the database from a thread of its own, on its own connection,
// so that no write on the game thread pays for a checkpoint. It runs after a batch of writes or, while
// any write is pending, once a second. A passive checkpoint never blocks the writer.
// The log only starts over from its beginning (instead of growing) when a checkpoint finishes with no
// write in between, so a checkpoint that writes overtook is followed up soon by a shorter one.
class WalCheckpointer {
 public:
  static constexpr uint32_t kWritesPerCheckpoint = 256;
  static constexpr std::chrono::milliseconds kDirtyPeriod{1000};
  static constexpr std::chrono::milliseconds kCatchUpPeriod{50};

  explicit WalCheckpointer(sqlite::Connection connection);
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;
  ~WalCheckpointer();

  // Called by the writer after each committed write; costs an atomic increment.
  void NoteWrite();

 private:
  void Run();
  void Checkpoint();

  sqlite::Connection connection;
  sqlite::Statement checkpoint;
  std::atomic<uint32_t> pendingWrites{0};
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::thread worker;  // last, so that it starts after everything it uses
};

}  // namespace platform
