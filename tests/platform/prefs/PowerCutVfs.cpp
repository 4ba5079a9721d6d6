/*
 * Stands between SQLite and its default VFS, logging how to undo each change to a named file until
 * a sync makes that change durable. SQLite calls the static methods of File, which forward to the
 * real file stored behind the wrapper or, for writes, truncations and syncs, go through the owner.
 * The owner saves the old bytes in a journal kept per path, so two connections to one file share
 * it. CutPower walks those journals backwards and rewrites the files directly, outside SQLite. One
 * mutex guards the journals, the event count and the failure flag, while the sync time and the
 * last returned write are atomics used without it.
 */
#include "platform/prefs/PowerCutVfs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace platform::testing {
namespace {

// Tearing happens in units of this size, so a sector ends up wholly old or wholly new.
constexpr int64_t kSectorBytes = 512;

// Puts the bytes a change replaced back: all of them, or, for a torn write, some of its sectors
// (written a run of neighbouring sectors at a time).
void PutBack(int descriptor, int64_t offset, const std::string& oldBytes, bool tear, std::mt19937_64& random) {
  // runStart marks where the pending run of sectors to restore begins. It is written out when a
  // sector is left alone or the end is reached. With 1536 bytes at offset 4096 and the draws
  // restore, keep, restore, the keep at 4608 flushes 4096 to 4608 and moves runStart to 5120, and
  // the last sector then flushes 5120 to 5632.
  const int64_t end = offset + static_cast<int64_t>(oldBytes.size());
  int64_t runStart = offset;
  for (int64_t from = offset; from < end;) {
    // Sector edges are counted from the start of the file, not of the write: a write at offset 100
    // has its first piece end at 512. Without tearing, the whole range is one piece.
    const int64_t to = tear ? std::min(end, (from / kSectorBytes + 1) * kSectorBytes) : end;
    const bool restored = !tear || random() % 2 == 0;
    if (!restored || to == end) {
      const int64_t runEnd = restored ? to : from;
      const auto size = static_cast<size_t>(runEnd - runStart);
      // The run is empty when two neighbouring sectors are both left alone, and there is nothing
      // to write.
      if (size > 0 &&
          ::pwrite(descriptor, oldBytes.data() + (runStart - offset), size, runStart) != static_cast<ssize_t>(size))
        return;
      runStart = to;
    }
    from = to;
  }
}

// Reads in binary until the end of the stream; a file that cannot be opened gives an empty string.
std::string WholeFile(const char* path) {
  std::ifstream in{path, std::ios::binary};
  return {std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{}};
}

}  // namespace

// The real file follows this header in the memory SQLite gives the VFS for each open file.
struct PowerCutVfs::File {
  // Must stay the first member: SQLite only knows the sqlite3_file pointer, and Of casts it
  // straight back to File.
  sqlite3_file header;
  PowerCutVfs* owner;
  Journal* journal;  // null for the nameless temporary files, which are not followed
  // Taken from the open flags; only syncs of such a file move durableWrite forward.
  bool isLog;

  // Rounds up to a multiple of 16 so that the real file's structure is suitably aligned: a size of
  // 40 would give 55 / 16 * 16 = 48.
  static constexpr size_t RealOffset() { return (sizeof(File) + 15) / 16 * 16; }
  static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
  static sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + RealOffset());
  }
  static const sqlite3_io_methods* RealMethods(sqlite3_file* file) { return Real(file)->pMethods; }

  static int Close(sqlite3_file* file) { return RealMethods(file)->xClose(Real(file)); }
  static int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    return RealMethods(file)->xRead(Real(file), data, amount, offset);
  }
  static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    File& self = Of(file);
    if (!self.journal) return RealMethods(file)->xWrite(Real(file), data, amount, offset);
    return self.owner->Write(self, data, amount, offset);
  }
  static int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    File& self = Of(file);
    if (!self.journal) return RealMethods(file)->xTruncate(Real(file), size);
    return self.owner->Truncate(self, size);
  }
  // The wait comes before the owner's mutex is taken, so other threads can go on writing during a
  // slow sync. A nameless file neither waits nor counts as an event.
  static int Sync(sqlite3_file* file, int flags) {
    File& self = Of(file);
    if (!self.journal) return SQLITE_OK;
    std::this_thread::sleep_for(self.owner->syncTime.load());
    self.owner->Sync(self);
    return SQLITE_OK;
  }
  static int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return RealMethods(file)->xFileSize(Real(file), size);
  }
  static int Lock(sqlite3_file* file, int level) { return RealMethods(file)->xLock(Real(file), level); }
  static int Unlock(sqlite3_file* file, int level) { return RealMethods(file)->xUnlock(Real(file), level); }
  static int CheckReservedLock(sqlite3_file* file, int* held) {
    return RealMethods(file)->xCheckReservedLock(Real(file), held);
  }
  static int FileControl(sqlite3_file* file, int operation, void* argument) {
    return RealMethods(file)->xFileControl(Real(file), operation, argument);
  }
  static int SectorSize(sqlite3_file* file) { return RealMethods(file)->xSectorSize(Real(file)); }
  static int DeviceCharacteristics(sqlite3_file* file) { return RealMethods(file)->xDeviceCharacteristics(Real(file)); }
  // The shared-memory calls are passed on without a journal, because CutPower removes the index
  // file altogether.
  static int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    return RealMethods(file)->xShmMap(Real(file), region, size, extend, memory);
  }
  static int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return RealMethods(file)->xShmLock(Real(file), offset, count, flags);
  }
  static void ShmBarrier(sqlite3_file* file) { RealMethods(file)->xShmBarrier(Real(file)); }
  static int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return RealMethods(file)->xShmUnmap(Real(file), deleteFlag);
  }

  // Version 2: shared memory for the write-ahead log, no memory-mapped reads.
  static constexpr sqlite3_io_methods kMethods = {2,
                                                  Close,
                                                  Read,
                                                  Write,
                                                  Truncate,
                                                  Sync,
                                                  FileSize,
                                                  Lock,
                                                  Unlock,
                                                  CheckReservedLock,
                                                  FileControl,
                                                  SectorSize,
                                                  DeviceCharacteristics,
                                                  ShmMap,
                                                  ShmLock,
                                                  ShmBarrier,
                                                  ShmUnmap,
                                                  nullptr,
                                                  nullptr};
};

// Copying the default VFS keeps all its methods except the two replaced below. base has to be
// declared before vfs in the class, since the copy reads through it.
PowerCutVfs::PowerCutVfs() : base(sqlite3_vfs_find(nullptr)), vfs(*base) {
  vfs.pNext = nullptr;
  vfs.zName = "powercut";
  // SQLite allocates this many bytes for each open file, so it must cover the wrapper, its padding
  // and the real file.
  vfs.szOsFile = static_cast<int>(File::RealOffset()) + base->szOsFile;
  vfs.pAppData = this;
  vfs.xOpen = &PowerCutVfs::Open;
  vfs.xDelete = &PowerCutVfs::Delete;
  sqlite3_vfs_register(&vfs, 1);
}

// The old default is restored first, because unregistering the current default would let SQLite
// pick a successor itself. Connections must be closed by now, as their files point back to this
// object.
PowerCutVfs::~PowerCutVfs() {
  sqlite3_vfs_register(base, 1);
  sqlite3_vfs_unregister(&vfs);
}

int PowerCutVfs::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto& self = *static_cast<PowerCutVfs*>(vfs->pAppData);
  File& opened = File::Of(file);
  opened.owner = &self;
  opened.isLog = (flags & SQLITE_OPEN_WAL) != 0;
  {
    // The map may gain an entry here, hence the lock. Later insertions do not move existing
    // entries, so the pointer stays good until CutPower clears the map.
    std::lock_guard lock{self.mutex};
    opened.journal = name ? &self.journals[name] : nullptr;
  }
  // The real VFS is handed its own structure, not the wrapper, whose pAppData points to this
  // object.
  const int result = self.base->xOpen(self.base, name, File::Real(file), flags, outFlags);
  // SQLite closes a file whose methods are set even when opening it failed.
  opened.header.pMethods = File::Real(file)->pMethods ? &File::kMethods : nullptr;
  return result;
}

int PowerCutVfs::Delete(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
  auto& self = *static_cast<PowerCutVfs*>(vfs->pAppData);
  // Has to run before the real deletion, while the content can still be read.
  self.RecordDeletion(name);
  return self.base->xDelete(self.base, name, syncDirectory);
}

// A deletion before the failure is taken as durable; one after it keeps the file to put back.
void PowerCutVfs::RecordDeletion(const char* name) {
  std::lock_guard lock{mutex};
  Journal& journal = journals[name];
  // Emptying the journal also keeps CutPower from bringing the deleted file back through older
  // changes.
  if (!failed) {
    journal.undo.clear();
    return;
  }
  std::string content = WholeFile(name);
  const auto size = static_cast<int64_t>(content.size());
  // The old size equals the length of the content, so Revert writes it all back from offset 0 and
  // never shortens the file.
  journal.undo.push_back({Undo::Delete, 0, std::move(content), size, true});
}

// The caller must hold the mutex. After Arm(3) two events return false, and the third sets the
// flag, which then stays set until Arm or CutPower clears it.
bool PowerCutVfs::CountEvent() {
  if (++events >= failingEvent) failed = true;
  return failed;
}

int PowerCutVfs::Write(File& file, const void* data, int amount, int64_t offset) {
  std::lock_guard lock{mutex};
  sqlite3_file* real = File::Real(&file.header);
  // The event is counted as the record is built, so the write that triggers the failure is itself
  // marked as coming after it.
  Undo undo{Undo::Write, offset, std::string(static_cast<size_t>(amount), '\0'), 0, CountEvent()};
  real->pMethods->xFileSize(real, &undo.oldSize);
  real->pMethods->xRead(real, undo.oldBytes.data(), amount, offset);  // a short read fills with zeros
  // Recorded before the real write, so that the old size and bytes are those from before the
  // change.
  file.journal->undo.push_back(std::move(undo));
  return real->pMethods->xWrite(real, data, amount, offset);
}

int PowerCutVfs::Truncate(File& file, int64_t size) {
  std::lock_guard lock{mutex};
  sqlite3_file* real = File::Real(&file.header);
  Undo undo{Undo::Truncate, size, {}, 0, CountEvent()};
  real->pMethods->xFileSize(real, &undo.oldSize);
  // Cutting 10000 bytes down to 4096 keeps the last 5904, to be put back at offset 4096.
  if (undo.oldSize > size) {
    undo.oldBytes.resize(static_cast<size_t>(undo.oldSize - size));
    real->pMethods->xRead(real, undo.oldBytes.data(), static_cast<int>(undo.oldBytes.size()), size);
  }
  file.journal->undo.push_back(std::move(undo));
  return real->pMethods->xTruncate(real, size);
}

void PowerCutVfs::Sync(File& file) {
  std::lock_guard lock{mutex};
  // After the failure the journal stays as it is, so earlier unsynced changes remain at risk.
  if (CountEvent()) return;
  file.journal->undo.clear();
  // A write noted as returned before this point has its log content covered by this sync; other
  // files' syncs say nothing about that.
  if (file.isLog) durableWrite = returnedWrite.load();
}

// Starts the count afresh but leaves the journals alone, so changes not yet synced can still be
// lost in the coming cut.
void PowerCutVfs::Arm(uint64_t event) {
  std::lock_guard lock{mutex};
  events = 0;
  failingEvent = event;
  failed = false;
  durableWrite = 0;
  returnedWrite = 0;
}

void PowerCutVfs::SetSyncTime(std::chrono::microseconds time) { syncTime = time; }

void PowerCutVfs::FailNow() {
  std::lock_guard lock{mutex};
  failed = true;
}

bool PowerCutVfs::PowerFailed() {
  std::lock_guard lock{mutex};
  return failed;
}

// Takes no lock, so a thread can report a write while another is inside a sync.
void PowerCutVfs::NoteReturnedWrite(uint64_t number) { returnedWrite = number; }

uint64_t PowerCutVfs::DurableWrite() {
  std::lock_guard lock{mutex};
  return durableWrite;
}

void PowerCutVfs::CutPower(std::mt19937_64& random) {
  std::lock_guard lock{mutex};
  // Paths come in name order, so the same seed and the same journals lead to the same random
  // choices.
  for (auto& [path, journal] : journals) {
    if (!journal.undo.empty()) {
      // O_CREAT is needed for files deleted after the failure, which no longer exist; existing
      // content is kept as the starting point for the undoing.
      const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT, 0644);
      if (descriptor < 0) continue;
      for (auto undo = journal.undo.rbegin(); undo != journal.undo.rend(); ++undo) Revert(descriptor, *undo, random);
      ::close(descriptor);
    }
    // Tried for every path, including those that never had such a file; a missing one is not an
    // error.
    std::error_code ignored;
    std::filesystem::remove(path + "-shm", ignored);
  }
  // Leaves the journal pointer of any file still open dangling, which is why connections must be
  // closed first.
  journals.clear();
  failingEvent = UINT64_MAX;
  failed = false;
}

// Changes are reverted newest first, so that each finds the file as it left it.
void PowerCutVfs::Revert(int descriptor, const Undo& undo, std::mt19937_64& random) {
  enum Fate { Kept, Dropped, Torn };
  // Changes after the failure are always undone and draw no random number; the others have one
  // chance in three for each fate.
  const Fate fate = undo.afterFailure ? Dropped : static_cast<Fate>(random() % 3);
  if (fate == Kept) return;
  const bool tear = fate == Torn && undo.kind == Undo::Write;  // a truncation reached the disk or not
  PutBack(descriptor, undo.offset, undo.oldBytes, tear, random);
  // Appending 4096 bytes to a 4096-byte file gives 4096 < 8192, so the file grew. After the
  // failure it is cut back to 4096; an append lost before it keeps its length, with zeros.
  const bool grewTheFile = undo.oldSize < undo.offset + static_cast<int64_t>(undo.oldBytes.size());
  if (undo.afterFailure && undo.kind == Undo::Write && grewTheFile) {
    [[maybe_unused]] const int shortened = ::ftruncate(descriptor, undo.oldSize);
  }
}

}  // namespace platform::testing
