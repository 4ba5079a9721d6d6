#pragma once

#include <filesystem>
#include <optional>

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SqliteHandles.h"
#include "platform/prefs/WalCheckpointer.h"

namespace platform {

// The statements every call runs, prepared once per connection.
struct PreferenceStatements {
  sqlite::Statement hasKey;
  sqlite::Statement get;
  sqlite::Statement upsert;
  sqlite::Statement erase;
  sqlite::Statement eraseAll;
  sqlite::Statement keys;
};

std::optional<PreferenceStatements> PreparePreferenceStatements(sqlite3* db);

// A preference store in one SQLite file: table `prefs(key, kind, value)`, floats kept as the integer
// of their bit pattern. Each write is one autocommitted statement on the caller's connection.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  SqlitePreferenceStore(std::filesystem::path file, sqlite::Connection connection,
                        PreferenceStatements statements, sqlite::Connection checkpointConnection);

  bool HasKey(std::string_view key) override;
  int32_t GetInt(std::string_view key, int32_t fallback) override;
  float GetFloat(std::string_view key, float fallback) override;
  std::string GetString(std::string_view key, std::string_view fallback) override;
  void SetInt(std::string_view key, int32_t value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  std::vector<std::string> Keys() override;

 private:
  enum class Kind : int { Int = 1, Float = 2, String = 3 };

  // Runs the lookup of `key`: true when it holds a value of `kind`, which is then column 1.
  static bool FindValue(const sqlite::StatementUse& lookup, std::string_view key, Kind kind);
  static void BindKeyAndKind(const sqlite::StatementUse& upsert, std::string_view key, Kind kind);
  void FinishWrite(const sqlite::StatementUse& write, std::string_view key);

  std::filesystem::path file;
  sqlite::Connection connection;
  PreferenceStatements statements;
  WalCheckpointer checkpointer;  // declared last: its thread stops before the connection closes
};

}  // namespace platform
