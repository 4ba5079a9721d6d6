#pragma once

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace platform::testing {

// A SQLite VFS over the default one that simulates a power cut. While installed it is the default
// VFS, so every connection goes through it. Writes go to the real files, but each one's previous
// bytes are kept until the file is next synced: those writes are the ones a power cut may lose.
// Syncs are only recorded (the real disk is never flushed), which keeps a run fast; they can be made
// to take a while, as on a slow disk.
//
// Arm(n) makes the n-th write, sync or truncate the moment the power goes: it and every later change
// (deletions too) no longer count, and a sync no longer makes anything durable; the program still sees
// them, so it goes on as if nothing happened. It then closes its connections and CutPower() rewrites
// the files as a disk could have left them: every change after the failure undone exactly, each
// write not yet synced when the power went kept, dropped or torn (some of its 512-byte sectors old,
// some new; a dropped or torn append leaves zeros, as SQLite expects of a file that grew), and the
// shared-memory index, which lives in memory only, gone.
class PowerCutVfs {
 public:
  PowerCutVfs();
  PowerCutVfs(const PowerCutVfs&) = delete;
  PowerCutVfs& operator=(const PowerCutVfs&) = delete;
  ~PowerCutVfs();

  void Arm(uint64_t failingEvent);
  void SetSyncTime(std::chrono::microseconds time);
  void FailNow();
  bool PowerFailed();
  // Called by the program after each write it made returns: a sync of the write-ahead log after this
  // makes that write durable.
  void NoteReturnedWrite(uint64_t number);
  // The last write number noted before the last sync of a write-ahead log that counted.
  uint64_t DurableWrite();
  // Call with every connection closed. Leaves the VFS disarmed.
  void CutPower(std::mt19937_64& random);

 private:
  struct Undo {
    enum Kind { Write, Truncate, Delete } kind;
    int64_t offset;
    std::string oldBytes;  // a write's: zeros where the file was shorter; a truncation's: the tail it
                           // cut; a deletion's: the whole file
    sqlite3_int64 oldSize;
    bool afterFailure;
  };
  struct Journal {
    std::vector<Undo> undo;
  };
  struct File;  // the file methods, which call back into the members below

  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDirectory);

  // Counts one write, sync or truncate; true when it comes at or after the power failure.
  bool CountEvent();
  void RecordDeletion(const char* name);
  int Write(File& file, const void* data, int amount, int64_t offset);
  int Truncate(File& file, int64_t size);
  void Sync(File& file);
  static void Revert(int descriptor, const Undo& undo, std::mt19937_64& random);

  sqlite3_vfs* base;
  sqlite3_vfs vfs;
  std::mutex mutex;
  std::map<std::string, Journal> journals;
  uint64_t events = 0;
  uint64_t failingEvent = UINT64_MAX;
  bool failed = false;
  std::atomic<uint64_t> returnedWrite{0};
  std::atomic<std::chrono::microseconds> syncTime{};
  uint64_t durableWrite = 0;
};

}  // namespace platform::testing
