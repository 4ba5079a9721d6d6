/*
 * Opens a preference database in stages and turns a failure at any of them into a state plus a
 * reason. OpenStoreFile connects, then runs the integrity check, the schema check and the
 * configuration, each returning nullopt to let the next one run. The order matters: the journal
 * mode and schema are written only once the content has proved to be empty or ours.
 * OpenCheckpointConnection adds a second connection to a file that already exists.
 */
#include "platform/prefs/StoreFile.h"

#include <algorithm>
#include <optional>

#include "platform/prefs/WalCheckpointer.h"

namespace platform {
namespace {

using State = OpenedStoreFile::State;

constexpr int kApplicationId = 0x44525046;  // "DRPF" in the file header marks our stores
constexpr int kSchemaVersion = 1;

// IF NOT EXISTS: another process may create the same new store at the same moment.
std::string CreateSchemaSql() {
  // IMMEDIATE takes the write lock at the start, so two processes creating the store run one after
  // the other. The table and both header numbers commit together, so no reader finds the id
  // without the table.
  return "BEGIN IMMEDIATE;"
         "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL);"
         "PRAGMA application_id = " +
         std::to_string(kApplicationId) +
         ";"
         "PRAGMA user_version = " +
         std::to_string(kSchemaVersion) +
         ";"
         "COMMIT;";
}

struct Problem {
  State state;
  std::string reason;
};

Problem FromResultCode(sqlite3* db, int resultCode) {
  // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
  // 779 & 0xFF is 11, SQLITE_CORRUPT.
  const int primary = resultCode & 0xFF;
  const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  return Problem{damaged ? State::Damaged : State::Unavailable, sqlite::ErrorText(db)};
}

// Runs a statement that yields one row and hands over its first column as text or integer.
template <class Column>
std::optional<Problem> QueryOne(sqlite3* db, const char* sql, Column& column) {
  sqlite3_stmt* raw = nullptr;
  const int prepared = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  const sqlite::Statement statement{raw};
  if (prepared != SQLITE_OK) return FromResultCode(db, prepared);
  const int stepped = sqlite3_step(statement.get());
  // A statement that finishes without a row ends in SQLITE_DONE, which is not a damage code and so
  // reports Unavailable.
  if (stepped != SQLITE_ROW) return FromResultCode(db, stepped);
  if constexpr (std::is_same_v<Column, std::string>) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    // The text belongs to the statement, so it is copied out while the statement lives; an SQL
    // NULL comes back as a null pointer and becomes an empty string.
    column = text ? text : "";
  } else {
    column = sqlite3_column_int64(statement.get(), 0);
  }
  return std::nullopt;
}

std::optional<Problem> CheckIntegrity(sqlite3* db) {
  std::string verdict;
  // The argument 1 stops the check at the first fault found. A file that is no database fails
  // inside QueryOne instead, and SQLITE_NOTADB makes that Damaged too.
  if (auto problem = QueryOne(db, "PRAGMA quick_check(1)", verdict)) return problem;
  if (verdict != "ok") {
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // the report is one line
    return Problem{State::Damaged, "integrity check failed: " + verdict};
  }
  return std::nullopt;
}

// An empty database is a new store; one of ours has our id, version and table; anything else is
// some other file that must not be written into.
std::optional<Problem> CheckSchema(sqlite3* db, bool& isNew) {
  int64_t applicationId = 0;
  int64_t objects = 0;
  int64_t version = 0;
  if (auto problem = QueryOne(db, "PRAGMA application_id", applicationId)) return problem;
  if (auto problem = QueryOne(db, "SELECT count(*) FROM sqlite_schema", objects)) return problem;
  if (auto problem = QueryOne(db, "PRAGMA user_version", version)) return problem;
  // Both conditions are needed: id 0 with three tables is another program's database, so it falls
  // through to the id comparison and is refused.
  isNew = applicationId == 0 && objects == 0;
  if (isNew) return std::nullopt;
  if (applicationId != kApplicationId) return Problem{State::Damaged, "not a Dusk Ridge preference store"};
  if (version != kSchemaVersion) {
    return Problem{State::Damaged, "unknown store version " + std::to_string(version)};
  }
  sqlite3_stmt* raw = nullptr;
  // Preparing is enough to resolve the table and column names; the probe is never stepped, so it
  // reads no rows.
  const int prepared = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &raw, nullptr);
  const sqlite::Statement probe{raw};
  if (prepared != SQLITE_OK) return Problem{State::Damaged, "wrong schema: " + sqlite::ErrorText(db)};
  return std::nullopt;
}

std::optional<Problem> Configure(sqlite3* db, bool isNew) {
  std::string journalMode;
  if (auto problem = QueryOne(db, "PRAGMA journal_mode = WAL", journalMode)) return problem;
  // The journal mode persists in the file, but these settings last only as long as the connection
  // and are set at each open. SQLite implements wal_autocheckpoint through the same hook slot
  // WalCheckpointer uses, so this has to run before that hook is installed.
  const std::string pragmas =
      "PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0; PRAGMA journal_size_limit = " +
      std::to_string(WalCheckpointer::kLogSizeLimitBytes);
  if (const int result = sqlite::Execute(db, pragmas.c_str()); result != SQLITE_OK) return FromResultCode(db, result);
  if (isNew) {
    if (const int result = sqlite::Execute(db, CreateSchemaSql().c_str()); result != SQLITE_OK) {
      // The error text is taken first because the ROLLBACK would replace it on the connection. A
      // script that fails midway leaves its transaction open, hence the ROLLBACK.
      Problem problem = FromResultCode(db, result);
      sqlite::Execute(db, "ROLLBACK");
      return problem;
    }
  }
  return std::nullopt;
}

}  // namespace

OpenedStoreFile OpenStoreFile(const std::filesystem::path& file) {
  int opened = SQLITE_OK;
  // NOMUTEX leaves out the connection's own lock, so two threads must not use it at the same time.
  constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  sqlite::Connection db = sqlite::OpenConnection(file, kOpenFlags, opened);
  if (opened != SQLITE_OK) return {State::Unavailable, nullptr, sqlite::ErrorText(db.get())};

  // SQLite quietly falls back to reading only; a store we cannot write must not look usable.
  if (sqlite3_db_readonly(db.get(), "main") == 1) return {State::Unavailable, nullptr, "the file is read-only"};
  bool isNew = false;
  std::optional<Problem> problem = CheckIntegrity(db.get());
  if (!problem) problem = CheckSchema(db.get(), isNew);
  if (!problem) problem = Configure(db.get(), isNew);
  if (problem) return {problem->state, nullptr, std::move(problem->reason)};
  return {State::Ready, std::move(db), {}};
}

// Without the CREATE flag a missing file is an error rather than a fresh empty database. `reason`
// is written only on failure, when the result is null.
sqlite::Connection OpenCheckpointConnection(const std::filesystem::path& file, std::string& reason) {
  int opened = SQLITE_OK;
  sqlite::Connection db = sqlite::OpenConnection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, opened);
  if (opened != SQLITE_OK) {
    reason = sqlite::ErrorText(db.get());
    return nullptr;
  }
  return db;
}

}  // namespace platform
