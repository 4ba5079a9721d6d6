/*
 * Wraps the SQLite calls the store needs, handing back owning handles or SQLite's own result
 * codes.
 */
#include "platform/prefs/SqliteHandles.h"

namespace platform::sqlite {

Connection OpenConnection(const std::filesystem::path& file, int flags, int& resultCode) {
  sqlite3* raw = nullptr;
  resultCode = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
  // SQLite usually returns a handle even when opening fails, and that one must be closed too, so
  // it is owned before the result is looked at.
  Connection db{raw};
  if (resultCode == SQLITE_OK) {
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMilliseconds);
  }
  return db;
}

Statement PrepareCached(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* raw = nullptr;
  // The length is passed along, so sql needs no terminating zero; on failure raw stays null.
  sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  return Statement{raw};
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // An empty view may have no data pointer, which SQLite would take for NULL.
  const char* data = text.empty() ? "" : text.data();
  return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// A null connection means SQLite could not allocate the handle, so there is nothing to ask for a
// message.
std::string ErrorText(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

}  // namespace platform::sqlite
