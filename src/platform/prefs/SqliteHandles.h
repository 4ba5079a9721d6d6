#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// Owning handles and small helpers over the SQLite C interface, for the preference store.
namespace platform::sqlite {

struct CloseConnection {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// Resets a cached statement when a call is done with it, so that no read transaction stays open
// (an open one keeps checkpoints from finishing) and no binding outlives the caller's text.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : statement(statement) {}
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;
  ~StatementUse() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
  sqlite3_stmt* Get() const { return statement; }

 private:
  sqlite3_stmt* statement;
};

inline constexpr int kBusyTimeoutMilliseconds = 5000;

// Opens with the busy timeout set; check the result code, the connection is returned either way so
// that its error message can be read.
Connection OpenConnection(const std::filesystem::path& file, int flags, int& resultCode);
// A statement kept for the connection's lifetime; null on failure.
Statement PrepareCached(sqlite3* db, std::string_view sql);
// Binds without copying; the text must stay alive until the statement is reset.
int BindText(sqlite3_stmt* statement, int index, std::string_view text);
int Execute(sqlite3* db, const char* sql);
std::string ErrorText(sqlite3* db);

}  // namespace platform::sqlite
