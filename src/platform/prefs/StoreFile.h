#pragma once

#include <filesystem>
#include <string>

#include "platform/prefs/SqliteHandles.h"

namespace platform {

// The outcome of opening a preference store file: ready for use (created if it was new or empty),
// damaged (not a database, failing its integrity check, or not our schema), or unavailable for a
// reason that says nothing about its content (permissions, locked past the busy timeout).
struct OpenedStoreFile {
  enum class State { Ready, Damaged, Unavailable };
  State state;
  sqlite::Connection connection;
  std::string reason;
};

// Opens the game thread's connection: checks the file, creates the schema when new and sets the
// log mode (write-ahead log, synchronous=NORMAL, no automatic checkpoints, the log's size limit).
OpenedStoreFile OpenStoreFile(const std::filesystem::path& file);

// The checkpointer's own connection to a file OpenStoreFile has made ready.
sqlite::Connection OpenCheckpointConnection(const std::filesystem::path& file, std::string& reason);

}  // namespace platform
