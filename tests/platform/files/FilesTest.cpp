/*
 * Checks the file helpers on real folders: atomic writes, reads, removal, joining a child name to
 * a folder, and the choice of data folder. Tests that touch the disk work in a TempFolder of their
 * own, so counting its entries shows whether a helper left a stray file behind. The data folder
 * test changes environment variables through a guard that restores them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/TempFolder.h"
#include "platform/files/DataFolder.h"
#include "platform/files/Files.h"

namespace platform {
namespace {

using testing::TempFolder;

// Counts direct children only, hidden ones included; the iterator leaves out the dot and dot-dot
// entries.
size_t EntriesIn(const std::filesystem::path& folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

TEST(Files, AtomicWritesReplaceTheWholeFileAndLeaveNothingBehind) {
  const TempFolder temp;
  const auto file = temp / "record.xml";
  // The length is given because the text holds a zero byte, at which a plain literal would end
  // after the first letter.
  const std::string binary{"a\0b\r\n\xff", 6};
  ASSERT_TRUE(files::WriteTextAtomic(file, "a much longer first version of the file"));
  // The second content is much shorter than the first, so leftover bytes of the old version would
  // show up in the read.
  ASSERT_TRUE(files::WriteTextAtomic(file, binary));
  EXPECT_EQ(files::ReadText(file), binary);
  EXPECT_EQ(EntriesIn(temp.Path()), 1u);

  const std::vector<uint8_t> bytes{0, 1, 2, 255};
  ASSERT_TRUE(files::WriteBytesAtomic(file, bytes));
  EXPECT_EQ(files::ReadBytes(file), bytes);
  ASSERT_TRUE(files::WriteTextAtomic(file, ""));
  EXPECT_EQ(files::ReadText(file), "");
}

TEST(Files, FailuresComeBackAsValuesNotExceptions) {
  const TempFolder temp;
  // A missing parent folder is not created; the write fails instead.
  EXPECT_FALSE(files::WriteTextAtomic(temp / "missing-folder/file.txt", "x"));
  EXPECT_FALSE(files::WriteTextAtomic(temp.Path(), "x")) << "a folder is not replaced by a file";
  EXPECT_TRUE(std::filesystem::is_directory(temp.Path()));
  EXPECT_EQ(files::ReadText(temp / "missing.txt"), std::nullopt);
  // Reading a folder as a file gives no value, the same as a missing file.
  EXPECT_EQ(files::ReadBytes(temp.Path()), std::nullopt);
  EXPECT_FALSE(files::Exists(temp / "missing.txt"));
  // Removing a file that is not there counts as success, since the file is absent afterwards
  // either way.
  EXPECT_TRUE(files::Remove(temp / "missing.txt"));
  // The failed writes must not leave a temporary file in the folder either.
  EXPECT_EQ(EntriesIn(temp.Path()), 0u);
}

TEST(Files, RemoveDeletesAFile) {
  const TempFolder temp;
  const auto file = temp / "cache.bin";
  ASSERT_TRUE(files::WriteTextAtomic(file, "x"));
  EXPECT_TRUE(files::Exists(file));
  EXPECT_TRUE(files::Remove(file));
  EXPECT_FALSE(files::Exists(file));
}

TEST(Files, SafeChildRefusesNamesThatLeaveTheFolder) {
  const std::filesystem::path folder{"/data/cache"};
  // Dots are allowed inside a name: only a name that is exactly one or two dots is a step to
  // another folder.
  EXPECT_EQ(files::SafeChild(folder, "banner.png"), folder / "banner.png");
  EXPECT_EQ(files::SafeChild(folder, ".hidden"), folder / ".hidden");
  EXPECT_EQ(files::SafeChild(folder, "a..b"), folder / "a..b");
  // A refused name gives an empty path, which callers have to check for. Backslashes are refused
  // as well as slashes, and the last name carries its length so that its zero byte is kept.
  for (const std::string_view refused :
       {std::string_view{""}, std::string_view{"."}, std::string_view{".."}, std::string_view{"../etc"},
        std::string_view{"/etc/passwd"}, std::string_view{"sub/file"}, std::string_view{"..\\up"},
        std::string_view{"x\0.png", 6}}) {
    EXPECT_TRUE(files::SafeChild(folder, refused).empty()) << refused;
  }
}

// Sets or clears an environment variable for one test and restores it afterwards.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name(name) {
    if (const char* current = std::getenv(name)) previous = current;
    // A null value removes the variable, which differs from setting it to an empty text.
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (previous) {
      setenv(name, previous->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the tests pass literals.
  const char* name;
  std::optional<std::string> previous;
};

TEST(DataFolder, FollowsXdgThenHome) {
  const TempFolder temp;
  // setenv copies the text, so the temporary path may go at the end of this statement. The guard
  // is declared after the folder and so restores HOME before the folder is removed.
  const ScopedEnvironment home{"HOME", (temp / "home").c_str()};
  {
    const ScopedEnvironment xdg{"XDG_DATA_HOME", (temp / "xdg").c_str()};
    EXPECT_EQ(DataFolder::Default(), temp / "xdg/duskridge");
  }
  // An unset or relative XDG_DATA_HOME falls back to the folder under HOME. The cast gives the
  // list's elements one common type.
  for (const char* ignoredXdg : {static_cast<const char*>(nullptr), "", "relative/data"}) {
    const ScopedEnvironment xdg{"XDG_DATA_HOME", ignoredXdg};
    EXPECT_EQ(DataFolder::Default(), temp / "home/.local/share/duskridge");
  }
  // Ensure creates the missing parent folders too and returns the path it was given.
  EXPECT_EQ(DataFolder::Ensure(temp / "chosen/nested"), temp / "chosen/nested");
  EXPECT_TRUE(std::filesystem::is_directory(temp / "chosen/nested"));
}

}  // namespace
}  // namespace platform
