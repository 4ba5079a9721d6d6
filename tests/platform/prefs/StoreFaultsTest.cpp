#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "platform/TempFolder.h"
#include "platform/prefs/PreferenceStore.h"

namespace platform {
namespace {

using testing::TempFolder;

constexpr uid_t kNobody = 65534;

// Permissions do not bind root, so as root a case runs as an unprivileged user while it lasts.
class Unprivileged {
 public:
  explicit Unprivileged(const std::filesystem::path& folder) : active(geteuid() == 0) {
    if (!active) return;
    EXPECT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    EXPECT_EQ(setegid(kNobody), 0);
    EXPECT_EQ(seteuid(kNobody), 0);
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;
  ~Unprivileged() {
    if (!active) return;
    EXPECT_EQ(seteuid(0), 0);
    EXPECT_EQ(setegid(0), 0);
  }

 private:
  bool active;
};

// A fresh folder for one case. As root it is made under the system's temporary folder, which the
// unprivileged user can reach whatever the permissions of the build tree above the test folder.
class CaseFolder {
 public:
  CaseFolder() {
    if (geteuid() != 0) return;
    std::string pattern = (std::filesystem::temp_directory_path() / "dr-store-faults-XXXXXX").string();
    if (mkdtemp(pattern.data())) own = pattern;
  }
  CaseFolder(const CaseFolder&) = delete;
  CaseFolder& operator=(const CaseFolder&) = delete;
  ~CaseFolder() {
    std::error_code ignored;
    if (!own.empty()) std::filesystem::remove_all(own, ignored);
  }
  const std::filesystem::path& Path() const { return own.empty() ? temp.Path() : own; }

 private:
  TempFolder temp;
  std::filesystem::path own;
};

// A second program holding the store's write lock.
class WriteLock {
 public:
  explicit WriteLock(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;
  ~WriteLock() {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }

 private:
  sqlite3* db = nullptr;
};

struct Fault {
  const char* name;
  std::function<void(const std::filesystem::path& folder)> apply;  // after "save" holds "before"
  std::function<void(const std::filesystem::path& folder)> lift;
  size_t valueSize = 5;
  bool onSmallDisk = false;  // the case's folder is a 256 KiB tmpfs
};

std::filesystem::path StoreIn(const std::filesystem::path& folder) { return folder / "prefs.db"; }

void MakeDirectory(const std::filesystem::path& folder) { std::filesystem::create_directory(folder); }
void Nothing(const std::filesystem::path&) {}

bool MountSmallDisk(const std::filesystem::path& folder) {
  return geteuid() == 0 && mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k") == 0;
}

// Under each fault a write either is refused at opening or reports its failure with the reason, and
// once the fault is lifted the store holds what it held before.
TEST(StoreFaults, AWriteThatCannotBeStoredSaysSoAndChangesNothing) {
  auto lock = std::make_shared<std::optional<WriteLock>>();
  const Fault faults[] = {
      {"full disk", Nothing, Nothing, 1 << 20, true},
      {"read-only file", [](const auto& folder) { chmod(StoreIn(folder).c_str(), 0444); },
       [](const auto& folder) { chmod(StoreIn(folder).c_str(), 0644); }},
      {"read-only folder", [](const auto& folder) { chmod(folder.c_str(), 0555); },
       [](const auto& folder) { chmod(folder.c_str(), 0755); }},
      {"folder in place of the file",
       [](const auto& folder) {
         std::filesystem::rename(StoreIn(folder), folder / "kept.db");
         MakeDirectory(StoreIn(folder));
       },
       [](const auto& folder) {
         std::filesystem::remove(StoreIn(folder));
         std::filesystem::rename(folder / "kept.db", StoreIn(folder));
       }},
      {"folder in place of the log", [](const auto& folder) { MakeDirectory(folder / "prefs.db-wal"); },
       [](const auto& folder) { std::filesystem::remove(folder / "prefs.db-wal"); }},
      {"lock held past the busy timeout", [lock](const auto& folder) { lock->emplace(StoreIn(folder)); },
       [lock](const auto&) { lock->reset(); }},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    CaseFolder temp;
    if (fault.onSmallDisk && !MountSmallDisk(temp.Path())) {
      std::cout << "[ SKIPPED  ] " << fault.name << ": a small disk needs root and a tmpfs mount\n";
      continue;
    }
    {
      Unprivileged unprivileged{temp.Path()};
      ASSERT_TRUE(OpenSqlitePreferenceStore(StoreIn(temp.Path()))->SetString("save", "before"));
      fault.apply(temp.Path());
      std::string problem;
      if (auto store = OpenSqlitePreferenceStore(StoreIn(temp.Path()), &problem)) {
        EXPECT_FALSE(store->SetString("save", std::string(fault.valueSize, 'x')));
        EXPECT_NE(store->lastError().find(StoreIn(temp.Path()).string()), std::string::npos) << store->lastError();
        EXPECT_EQ(store->GetString("save"), "before");
      } else {
        EXPECT_NE(problem.find(StoreIn(temp.Path()).string()), std::string::npos) << problem;
      }
      fault.lift(temp.Path());
      auto reopened = OpenSqlitePreferenceStore(StoreIn(temp.Path()));
      ASSERT_TRUE(reopened);
      EXPECT_EQ(reopened->GetString("save"), "before");
      EXPECT_TRUE(reopened->SetString("save", "after")) << "once the fault is gone, writing works again";
    }
    if (fault.onSmallDisk) umount(temp.Path().c_str());
  }
}

}  // namespace
}  // namespace platform
