/*
 * Stores each preference as a row of key, kind and value, and works through six statements
 * prepared once and reused; CopyTo alone prepares its own. A method wraps its statement in a
 * StatementUse, binds parameters from index 1, steps it, and copies the result out before the
 * wrapper resets the statement on return. Setters and deletes end in FinishWrite, which calls the
 * checkpointer first and turns a failed step into lastError.
 */
#include "platform/prefs/SqlitePreferenceStore.h"

#include <bit>

namespace platform {

std::optional<PreferenceStatements> PreparePreferenceStatements(sqlite3* db) {
  // The initializers go by position, so they must keep the order in which PreferenceStatements
  // declares its members; a swapped pair would still compile. The upsert updates kind together
  // with value, which is how setting a key with another kind replaces the old one.
  PreferenceStatements prepared{
      sqlite::PrepareCached(db, "SELECT 1 FROM prefs WHERE key = ?1"),
      sqlite::PrepareCached(db, "SELECT kind, value FROM prefs WHERE key = ?1"),
      sqlite::PrepareCached(db,
                            "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
      sqlite::PrepareCached(db, "DELETE FROM prefs WHERE key = ?1"),
      sqlite::PrepareCached(db, "DELETE FROM prefs"),
      sqlite::PrepareCached(db, "SELECT key FROM prefs ORDER BY key"),
  };
  // A null handle marks SQL that did not compile, as happens when the table is missing. One is
  // enough to refuse the set, and those that were prepared are finalized as prepared goes out of
  // scope.
  const bool complete =
      prepared.hasKey && prepared.get && prepared.upsert && prepared.erase && prepared.eraseAll && prepared.keys;
  if (!complete) return std::nullopt;
  return prepared;
}

// The checkpointer is given this->connection because the parameter of the same name has already
// been moved from. That relies on the class declaring connection before checkpointer, since
// members are initialized in declaration order.
SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, sqlite::Connection connection,
                                             PreferenceStatements statements, sqlite::Connection checkpointConnection)
    : path(std::move(path)),
      connection(std::move(connection)),
      statements(std::move(statements)),
      checkpointer(this->connection.get(), std::move(checkpointConnection)) {}

// Leaves the statement standing on the row it found, so the caller can read the value from column
// 1 while its StatementUse is alive. A row of another kind counts as not found.
bool SqlitePreferenceStore::FindValue(const sqlite::StatementUse& lookup, std::string_view key, Kind kind) {
  sqlite::BindText(lookup.Get(), 1, key);
  return sqlite3_step(lookup.Get()) == SQLITE_ROW && sqlite3_column_int(lookup.Get(), 0) == static_cast<int>(kind);
}

bool SqlitePreferenceStore::HasKey(std::string_view key) {
  sqlite::StatementUse lookup{statements.hasKey.get()};
  sqlite::BindText(lookup.Get(), 1, key);
  return sqlite3_step(lookup.Get()) == SQLITE_ROW;
}

int32_t SqlitePreferenceStore::GetInt(std::string_view key, int32_t fallback) {
  sqlite::StatementUse lookup{statements.get.get()};
  return FindValue(lookup, key, Kind::Int) ? sqlite3_column_int(lookup.Get(), 1) : fallback;
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float fallback) {
  sqlite::StatementUse lookup{statements.get.get()};
  if (!FindValue(lookup, key, Kind::Float)) return fallback;
  // The bits are stored as an unsigned number, which can pass the top of int32_t: -0.0f is
  // 0x80000000, stored as 2147483648. Hence the 64-bit read, which the cast then narrows to the
  // same 32 bits.
  return std::bit_cast<float>(static_cast<uint32_t>(sqlite3_column_int64(lookup.Get(), 1)));
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view fallback) {
  sqlite::StatementUse lookup{statements.get.get()};
  if (!FindValue(lookup, key, Kind::String)) return std::string{fallback};
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(lookup.Get(), 1));
  // The size is asked for after the text, because fetching the text may convert the value and
  // change its length. Using the size instead of a terminator keeps texts with zero bytes whole.
  const auto size = static_cast<size_t>(sqlite3_column_bytes(lookup.Get(), 1));
  return text ? std::string(text, size) : std::string{};
}

std::optional<StoredValue> SqlitePreferenceStore::GetValue(std::string_view key) {
  sqlite::StatementUse lookup{statements.get.get()};
  sqlite::BindText(lookup.Get(), 1, key);
  if (sqlite3_step(lookup.Get()) != SQLITE_ROW) return std::nullopt;
  sqlite3_stmt* row = lookup.Get();
  switch (static_cast<Kind>(sqlite3_column_int(row, 0))) {
    case Kind::Int: return sqlite3_column_int(row, 1);
    case Kind::Float: return std::bit_cast<float>(static_cast<uint32_t>(sqlite3_column_int64(row, 1)));
    // Text is read after the switch, where a kind number that matches no case would land as well.
    case Kind::String: break;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 1))) : std::string{};
}

// Fills ?1 and ?2 of the upsert. The caller must bind ?3 itself, since its type depends on the
// kind, and a parameter left unbound would be written as NULL.
void SqlitePreferenceStore::BindKeyAndKind(const sqlite::StatementUse& upsert, std::string_view key, Kind kind) {
  sqlite::BindText(upsert.Get(), 1, key);
  sqlite3_bind_int(upsert.Get(), 2, static_cast<int>(kind));
}

bool SqlitePreferenceStore::SetInt(std::string_view key, int32_t value) {
  sqlite::StatementUse upsert{statements.upsert.get()};
  BindKeyAndKind(upsert, key, Kind::Int);
  sqlite3_bind_int(upsert.Get(), 3, value);
  return FinishWrite(upsert, key);
}

bool SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
  sqlite::StatementUse upsert{statements.upsert.get()};
  BindKeyAndKind(upsert, key, Kind::Float);
  // Widening from uint32_t keeps the number positive: -1.0f has the bits 0xBF800000 and is stored
  // as 3212836864.
  sqlite3_bind_int64(upsert.Get(), 3, std::bit_cast<uint32_t>(value));
  return FinishWrite(upsert, key);
}

bool SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  sqlite::StatementUse upsert{statements.upsert.get()};
  BindKeyAndKind(upsert, key, Kind::String);
  sqlite::BindText(upsert.Get(), 3, value);
  return FinishWrite(upsert, key);
}

// An absent key is no failure: a DELETE that matches no row still ends in SQLITE_DONE.
bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
  sqlite::StatementUse erase{statements.erase.get()};
  sqlite::BindText(erase.Get(), 1, key);
  return FinishWrite(erase, key);
}

bool SqlitePreferenceStore::DeleteAll() {
  sqlite::StatementUse eraseAll{statements.eraseAll.get()};
  // The second argument only fills the place of a key in the error message.
  return FinishWrite(eraseAll, "(all keys)");
}

std::vector<std::string> SqlitePreferenceStore::Keys() {
  sqlite::StatementUse list{statements.keys.get()};
  std::vector<std::string> keys;
  while (sqlite3_step(list.Get()) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(list.Get(), 0));
    keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(list.Get(), 0)));
  }
  return keys;
}

bool SqlitePreferenceStore::FinishWrite(const sqlite::StatementUse& write, std::string_view key) {
  // Comes before the step, while this statement has not yet begun its write.
  checkpointer.BeforeWrite();
  // Outside an explicit transaction SQLite commits a write as its step completes, so true may be
  // returned only after SQLITE_DONE.
  if (sqlite3_step(write.Get()) != SQLITE_DONE) return Fail("could not write \"" + std::string(key) + "\"");
  return true;
}

// The copy is one transaction of its own, so it holds everything committed so far and nothing half-done.
bool SqlitePreferenceStore::CopyTo(const std::filesystem::path& target) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(connection.get(), "VACUUM INTO ?1", -1, &raw, nullptr) != SQLITE_OK) {
    return Fail("could not copy the store");
  }
  const sqlite::Statement copy{raw};
  // Needs a name of its own because BindText does not copy: a temporary would be gone before the
  // step reads it.
  const std::string targetText = target.string();
  sqlite::BindText(copy.get(), 1, targetText);
  if (sqlite3_step(copy.get()) != SQLITE_DONE) return Fail("could not copy the store to " + targetText);
  return true;
}

// Returns false so that a failing method can end with it in one statement. Call it before anything
// else uses the connection, since SQLite keeps only the error of the latest call.
bool SqlitePreferenceStore::Fail(std::string_view what) {
  error = "preference store " + path.string() + ": " + std::string(what) + ": " + sqlite::ErrorText(connection.get());
  return false;
}

}  // namespace platform
