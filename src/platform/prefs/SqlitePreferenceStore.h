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
  SqlitePreferenceStore(std::filesystem::path path, sqlite::Connection connection, PreferenceStatements statements,
                        sqlite::Connection checkpointConnection);

  bool HasKey(std::string_view key) override;
  int32_t GetInt(std::string_view key, int32_t fallback) override;
  float GetFloat(std::string_view key, float fallback) override;
  std::string GetString(std::string_view key, std::string_view fallback) override;
  std::optional<StoredValue> GetValue(std::string_view key) override;
  bool SetInt(std::string_view key, int32_t value) override;
  bool SetFloat(std::string_view key, float value) override;
  bool SetString(std::string_view key, std::string_view value) override;
  bool DeleteKey(std::string_view key) override;
  bool DeleteAll() override;
  std::vector<std::string> Keys() override;
  const std::string& lastError() const override { return error; }
  std::filesystem::path file() const override { return path; }
  bool CopyTo(const std::filesystem::path& target) override;

 private:
  enum class Kind : int { Int = 1, Float = 2, String = 3 };

  // Runs the lookup of `key`: true when it holds a value of `kind`, which is then column 1.
  static bool FindValue(const sqlite::StatementUse& lookup, std::string_view key, Kind kind);
  static void BindKeyAndKind(const sqlite::StatementUse& upsert, std::string_view key, Kind kind);
  bool FinishWrite(const sqlite::StatementUse& write, std::string_view key);
  bool Fail(std::string_view what);

  std::filesystem::path path;
  std::string error;
  sqlite::Connection connection;
  PreferenceStatements statements;
  WalCheckpointer checkpointer;  // declared last: its thread stops before the connection closes
};

}  // namespace platform
