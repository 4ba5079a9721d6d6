#include "platform/prefs/SqlitePreferenceStore.h"

#include <bit>
#include <iostream>

namespace platform {

std::optional<PreferenceStatements> PreparePreferenceStatements(sqlite3* db) {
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
  const bool complete = prepared.hasKey && prepared.get && prepared.upsert && prepared.erase &&
                        prepared.eraseAll && prepared.keys;
  if (!complete) return std::nullopt;
  return prepared;
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, sqlite::Connection connection,
                                             PreferenceStatements statements,
                                             sqlite::Connection checkpointConnection)
    : file(std::move(file)),
      connection(std::move(connection)),
      statements(std::move(statements)),
      checkpointer(this->connection.get(), std::move(checkpointConnection)) {}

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
  return std::bit_cast<float>(static_cast<uint32_t>(sqlite3_column_int64(lookup.Get(), 1)));
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view fallback) {
  sqlite::StatementUse lookup{statements.get.get()};
  if (!FindValue(lookup, key, Kind::String)) return std::string{fallback};
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(lookup.Get(), 1));
  const auto size = static_cast<size_t>(sqlite3_column_bytes(lookup.Get(), 1));
  return text ? std::string(text, size) : std::string{};
}

void SqlitePreferenceStore::BindKeyAndKind(const sqlite::StatementUse& upsert, std::string_view key, Kind kind) {
  sqlite::BindText(upsert.Get(), 1, key);
  sqlite3_bind_int(upsert.Get(), 2, static_cast<int>(kind));
}

void SqlitePreferenceStore::SetInt(std::string_view key, int32_t value) {
  sqlite::StatementUse upsert{statements.upsert.get()};
  BindKeyAndKind(upsert, key, Kind::Int);
  sqlite3_bind_int(upsert.Get(), 3, value);
  FinishWrite(upsert, key);
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
  sqlite::StatementUse upsert{statements.upsert.get()};
  BindKeyAndKind(upsert, key, Kind::Float);
  sqlite3_bind_int64(upsert.Get(), 3, std::bit_cast<uint32_t>(value));
  FinishWrite(upsert, key);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  sqlite::StatementUse upsert{statements.upsert.get()};
  BindKeyAndKind(upsert, key, Kind::String);
  sqlite::BindText(upsert.Get(), 3, value);
  FinishWrite(upsert, key);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
  sqlite::StatementUse erase{statements.erase.get()};
  sqlite::BindText(erase.Get(), 1, key);
  FinishWrite(erase, key);
}

void SqlitePreferenceStore::DeleteAll() {
  sqlite::StatementUse eraseAll{statements.eraseAll.get()};
  FinishWrite(eraseAll, "(all keys)");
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

// The interface has no error channel: a write that did not commit (disk full, another process
// holding the file past the busy timeout) is at least never silent.
void SqlitePreferenceStore::FinishWrite(const sqlite::StatementUse& write, std::string_view key) {
  checkpointer.BeforeWrite();
  if (sqlite3_step(write.Get()) == SQLITE_DONE) return;
  std::cerr << "Preference store " << file.string() << ": could not save \"" << key
            << "\": " << sqlite::ErrorText(connection.get()) << '\n';
}

}  // namespace platform
