/*
 * Tests what only the file-backed store has to do: keep data across sessions and a sudden process
 * exit, checkpoint in the background, share its file, set damaged files aside and make copies. The
 * fixture gives each test its own folder and path, and Open can be called repeatedly on that path
 * to imitate sessions or several programs. RawConnection reaches the same file through plain
 * SQLite, to inspect it, lock it or build foreign databases. Tests that depend on the time in a
 * file name override WallClock and reset it at the end.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/TempFolder.h"
#include "platform/clock/WallClock.h"
#include "platform/files/Files.h"
#include "platform/prefs/PreferenceStore.h"

namespace platform {
namespace {

using testing::TempFolder;

// A connection of a different program to the same file, for looking at or locking it.
class RawConnection {
 public:
  explicit RawConnection(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Waits up to five seconds for a lock held by a store instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
  }
  ~RawConnection() { sqlite3_close(db); }
  // Returns the first column of the first row. A failed statement or an empty result gives
  // "(error)", while a NULL gives an empty string.
  std::string Text(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string result = "(error)";
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      // Copied before the statement is finalized, because SQLite frees the column text then.
      result = text ? text : "";
    }
    sqlite3_finalize(statement);
    return result;
  }
  int Execute(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

 private:
  sqlite3* db = nullptr;
};

class SqliteStore : public ::testing::Test {
 protected:
  std::unique_ptr<PreferenceStore> Open(std::string* problem = nullptr) {
    std::string ignored;
    return OpenSqlitePreferenceStore(file, problem ? problem : &ignored);
  }

  TempFolder temp;
  // Initialised from temp, so it must be declared after it.
  const std::filesystem::path file = temp / "prefs.db";
};

TEST_F(SqliteStore, KeepsValuesAcrossSessionsInAWriteAheadLoggedFile) {
  {
    auto store = Open();
    store->SetInt("coins", 1500);
    store->SetFloat("volume", 0.25f);
    store->SetString("name", "Ann");
    store->SetInt("deleted", 1);
    store->DeleteKey("deleted");
  }
  // Starts out non-empty to show that a successful open clears the text.
  std::string problem = "stale";
  auto store = Open(&problem);
  EXPECT_EQ(problem, "");
  EXPECT_EQ(store->GetInt("coins"), 1500);
  EXPECT_EQ(store->GetFloat("volume"), 0.25f);
  EXPECT_EQ(store->GetString("name"), "Ann");
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"coins", "name", "volume"}));

  RawConnection raw{file};
  // The log mode is recorded in the database file, so a separate connection sees it too.
  EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
}

TEST_F(SqliteStore, AWriteIsSavedWhenTheCallReturnsEvenIfTheGameDiesRightAfter) {
  // The parent opens no store before this, since an SQLite connection must not be carried across a
  // fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = Open();
    store->SetInt("coins", 42);
    store->SetString("name", "crashed");
    _exit(0);  // no destructors, no final checkpoint: as if the process were killed
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Makes sure the child reached _exit and was not ended by a signal, so the values below come
  // from a complete run.
  ASSERT_TRUE(WIFEXITED(status));
  auto store = Open();
  EXPECT_EQ(store->GetInt("coins"), 42);
  EXPECT_EQ(store->GetString("name"), "crashed");
}

TEST_F(SqliteStore, CheckpointsFromItsOwnThreadWhileTheGameKeepsWriting) {
  auto store = Open();
  const std::string payload(1000, 'p');
  // 300 values of 1000 bytes make 300,000 bytes of payload, so the file can only reach the size
  // tested below once the values are in it.
  for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), payload);
  // The game's connection never checkpoints; the database file only grows once the background
  // thread has copied the logged pages into it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{10};
  // Polls so that the test ends as soon as the copying is done; the ten seconds only limit a
  // failing run.
  while (std::filesystem::file_size(file) < 300'000 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
  }
  EXPECT_GE(std::filesystem::file_size(file), 300'000u);
}

TEST_F(SqliteStore, TwoProgramsOnOneFileWaitForEachOtherInsteadOfFailing) {
  // The store is dropped at once; it is opened just to create the prefs table that the raw insert
  // needs.
  Open();
  RawConnection other{file};
  // BEGIN IMMEDIATE takes the write lock straight away, and it is held until the other thread
  // commits 300 ms later.
  ASSERT_EQ(other.Execute("BEGIN IMMEDIATE; INSERT INTO prefs VALUES('other', 1, 7)"), SQLITE_OK);
  std::thread releaser{[&] {
    std::this_thread::sleep_for(std::chrono::milliseconds{300});
    other.Execute("COMMIT");
  }};
  ::testing::internal::CaptureStderr();
  auto first = Open();
  auto second = Open();
  first->SetInt("mine", 1);  // waits for the other program's transaction
  releaser.join();

  // Two stores write to one file from two threads, so their transactions compete for the lock.
  std::thread writer{[&] {
    for (int i = 0; i < 200; ++i) second->SetInt("second" + std::to_string(i), i);
  }};
  for (int i = 0; i < 200; ++i) first->SetInt("first" + std::to_string(i), i);
  writer.join();
  // Anything printed to stderr while waiting or writing fails the test.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(first->GetInt("other"), 7);
  EXPECT_EQ(first->GetInt("mine"), 1);
  // "other" and "mine" plus 200 keys from each store make 402, so no write was lost.
  EXPECT_EQ(first->Keys().size(), 402u);
  EXPECT_EQ(second->GetInt("first199"), 199);
}

// The connection is closed by the inner block before the file is read, so the bytes returned are
// those of a finished database.
std::string ForeignDatabase(const std::filesystem::path& file, const char* sql) {
  {
    RawConnection raw{file};
    raw.Execute(sql);
  }
  return files::ReadText(file).value_or("");
}

// A store whose second page onwards has been overwritten.
std::string OverwrittenPages(const std::filesystem::path& file) {
  {
    auto store = OpenSqlitePreferenceStore(file);
    for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(500, 'v'));
  }
  std::string bytes = files::ReadText(file).value_or("");
  EXPECT_GT(bytes.size(), 8192u);
  // Changes every seventh byte but leaves the first 4096 alone, so the file still starts like a
  // proper database and the damage lies deeper.
  for (size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xA5);
  return bytes;
}

TEST_F(SqliteStore, ADamagedFileIsKeptAsideAndReplacedByAFreshStore) {
  struct Case {
    const char* name;
    std::function<std::string()> content;
    // A fragment that the reported problem must contain, which shows that the file was rejected
    // for the intended reason.
    const char* reason;
  };
  const Case cases[] = {
      {"text", [] { return std::string{"coins=1500\nname=Ann\n"}; }, "file is not a database"},
      {"half a header",
       [] {
         // The length of 19 takes in both written NULs and the literal's own terminator. The file
         // starts with SQLite's 16-byte signature but stops well short of the 100-byte header.
         return std::string{"SQLite format 3\0\x10\0", 19};
       },
       "not a database"},
      {"foreign", [&] { return ForeignDatabase(file, "CREATE TABLE scores(v)"); }, "not a Dusk Ridge"},
      {"wrong table",
       [&] {
         // The application id and version are the same kind of marks as in the next case, but the
         // table has a single column, so only the schema check can reject it.
         return ForeignDatabase(file,
                                "PRAGMA application_id = 1146245190; PRAGMA user_version = 1; CREATE TABLE prefs(k)");
       },
       "wrong schema"},
      {"newer version",
       [&] {
         // Here the id and the version are readable and only the number 9 is out of range for the
         // store.
         return ForeignDatabase(
             file,
             "PRAGMA application_id = 1146245190; PRAGMA user_version = 9;"
             "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)");
       },
       "version 9"},
      {"overwritten pages", [&] { return OverwrittenPages(file); }, "integrity check failed"},
  };
  // A fixed clock makes the name of the set-aside file predictable.
  WallClock::SetOverride(638448068960000000);  // 2024-02-29 12:34:56
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's files, above all its set-aside copy, which has the same name
    // because the clock stands still. The folder must exist again before content() runs, as some
    // cases build a database in it.
    std::filesystem::remove_all(temp.Path());
    std::filesystem::create_directories(temp.Path());
    const std::string damaged = c.content();
    ASSERT_TRUE(files::WriteTextAtomic(file, damaged));

    std::string problem;
    auto store = Open(&problem);
    const auto aside = temp / "prefs.db.damaged-20240229-123456";
    EXPECT_NE(problem.find(file.string()), std::string::npos) << problem;
    EXPECT_NE(problem.find(aside.string()), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    // The report has to fit on one line.
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    EXPECT_EQ(files::ReadText(aside), damaged);

    EXPECT_TRUE(store->Keys().empty());
    store->SetInt("fresh", 1);
    // Closed explicitly first: in a plain assignment the new store would be opened while the old
    // one was still open.
    store.reset();
    store = Open(&problem);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(store->GetInt("fresh"), 1);
  }
  WallClock::SetOverride(std::nullopt);
}

// With the clock stopped, both copies want the same name; the second gets "-2" added instead of
// replacing the first.
TEST_F(SqliteStore, DamageTwiceInOneSecondKeepsBothCopies) {
  WallClock::SetOverride(638448068960000000);
  for (const char* content : {"first damage", "second damage"}) {
    ASSERT_TRUE(files::WriteTextAtomic(file, content));
    Open();
  }
  WallClock::SetOverride(std::nullopt);
  EXPECT_EQ(files::ReadText(temp / "prefs.db.damaged-20240229-123456"), "first damage");
  EXPECT_EQ(files::ReadText(temp / "prefs.db.damaged-20240229-123456-2"), "second damage");
}

// SQLite treats a file of zero bytes as an empty database, so this must not count as damage.
TEST_F(SqliteStore, AnEmptyFileIsANewStore) {
  ASSERT_TRUE(files::WriteTextAtomic(file, ""));
  std::string problem;
  auto store = Open(&problem);
  EXPECT_EQ(problem, "");
  store->SetInt("a", 1);
  EXPECT_EQ(store->GetInt("a"), 1);
}

TEST_F(SqliteStore, AFileThatCannotBeOpenedIsLeftAloneAndNoStoreIsMade) {
  // A folder in the file's place makes opening fail without there being any damaged content to set
  // aside.
  std::filesystem::create_directories(file);
  std::string problem;
  EXPECT_EQ(Open(&problem), nullptr);
  EXPECT_NE(problem.find(file.string()), std::string::npos) << problem;
  EXPECT_TRUE(std::filesystem::is_directory(file));

  // The parent folder does not exist, and opening must fail rather than create it.
  const auto nowhere = temp / "missing-folder/prefs.db";
  EXPECT_EQ(OpenSqlitePreferenceStore(nowhere, &problem), nullptr);
  EXPECT_NE(problem.find(nowhere.string()), std::string::npos) << problem;
}

TEST_F(SqliteStore, ACopyHoldsEveryCommittedWriteAndNeverReplacesAFile) {
  auto store = Open();
  ASSERT_TRUE(store->SetString("save", "record"));
  ASSERT_TRUE(store->SetInt("0", 4));
  const auto copy = temp / "copy.db";
  ASSERT_TRUE(store->CopyTo(copy)) << store->lastError();
  // The target now exists, so the second copy must be refused with an error naming it.
  EXPECT_FALSE(store->CopyTo(copy));
  EXPECT_NE(store->lastError().find(copy.string()), std::string::npos) << store->lastError();

  auto copied = OpenSqlitePreferenceStore(copy);
  EXPECT_EQ(copied->GetString("save"), "record");
  EXPECT_EQ(copied->GetInt("0"), 4);
  // Copying does not switch the store over to the new file.
  EXPECT_EQ(store->file(), file);
}

}  // namespace
}  // namespace platform
