#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/prefs/SqliteHandles.h"

namespace platform {

// Copies the write-ahead log back into the database from a thread of its own, on its own connection,
// so that no write on the game thread pays for a checkpoint, and keeps the log bounded.
//
// The log only starts over from its beginning when a write finds every frame in it copied, so a
// checkpoint must run from start to end with no write in between (it syncs the log and the database
// file, a few milliseconds on a slow disk). It watches the writer's commits (SQLite's WAL hook reports
// the log's length in frames) and, once the log holds kCheckpointFrames, checkpoints passively right
// after a commit, which never blocks the writer and leaves it the longest quiet time. A writer that
// keeps outrunning the checkpoints and brings the log to kFullLogFrames waits for a restart
// checkpoint that copies everything and sees the readers off the log: as long as the disk takes to
// run it, so that the log's size holds whatever the write rate, but never longer than a write waits
// for another program. Any write pending for kIdlePeriod is checkpointed too.
class WalCheckpointer {
 public:
  // The log file is cut back to this size whenever it starts over (SQLite's journal size limit), in
  // case it outgrew it while another program kept the log from starting over.
  static constexpr int64_t kLogSizeLimitBytes = 4 << 20;
  static constexpr uint32_t kCheckpointFrames = 256;  // about 1 MiB of 4 KiB pages
  static constexpr uint32_t kFullLogFrames = 768;     // about 3 MiB
  static constexpr std::chrono::milliseconds kIdlePeriod{1000};
  static constexpr std::chrono::milliseconds kLongestRestartWait{sqlite::kBusyTimeoutMilliseconds};
  // A restart waits only briefly for other programs' readers and writers: a writer that gave up on
  // it then never queues behind a restart that is stuck.
  static constexpr int kRestartBusyMilliseconds = 40;

  // `writer` is the game thread's connection, which must outlive this object.
  WalCheckpointer(sqlite3* writer, sqlite::Connection connection);
  WalCheckpointer(const WalCheckpointer&) = delete;
  WalCheckpointer& operator=(const WalCheckpointer&) = delete;
  ~WalCheckpointer();

  // Called by the writer before each write; returns at once unless the log is full.
  void BeforeWrite();

 private:
  enum class Round { None, Passive, Restart };

  static int OnCommit(void* self, sqlite3* db, const char* schema, int logFrames);
  void NoteCommit(uint32_t logFrames);
  void WaitForRestart(std::unique_lock<std::mutex>& lock);
  void Run();
  Round NextRound(std::unique_lock<std::mutex>& lock);
  void Checkpoint(Round round);

  sqlite3* writer;
  sqlite::Connection connection;
  sqlite::Statement passive;
  sqlite::Statement restart;
  std::mutex mutex;
  std::condition_variable wake;      // the thread waits here for work
  std::condition_variable finished;  // a waiting writer waits here for a round to end
  uint32_t logFrames = 0;
  uint32_t waitAtFrames = kFullLogFrames;
  bool committedSinceRound = false;
  bool restartWanted = false;
  uint64_t roundsStarted = 0;
  uint64_t roundsFinished = 0;
  bool stopping = false;
  std::thread worker;  // last, so that it starts after everything it uses
};

}  // namespace platform
