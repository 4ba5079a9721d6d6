/*
 * Checks which package ids and links are accepted and what OpenLink does with a link that is. In
 * Record mode an accepted link goes into a list; in Open mode xdg-open is started from PATH
 * instead. The mode and the list outlive a single test, so the fixture clears the list beforehand
 * and returns to Record mode afterwards. The last test looks up app ids in a list kept in a data
 * folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/TempFolder.h"
#include "platform/device/InstalledApps.h"
#include "platform/device/LinkAddress.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/PackageId.h"
#include "platform/files/Files.h"

namespace platform::device {
namespace {

using platform::testing::TempFolder;

TEST(PackageId, AcceptsOnlyDottedIdentifierSegments) {
  // An id needs at least two segments, so a.b passes and game does not. A segment may contain
  // digits but not begin with one: x9 is accepted and 9game is not.
  for (const char* good : {"com.maker.game", "a.b", "Com.Maker_2.x9"}) EXPECT_TRUE(IsValidPackageId(good)) << good;
  for (const char* bad : {"", "game", "com..game", ".com.game", "com.game.", "com.9game", "com.game;rm",
                          "com.game/../x", "com.ga me", "com.game\n", "-com.game", "com.$(id)"}) {
    EXPECT_FALSE(IsValidPackageId(bad)) << bad;
  }
  // The characters are all legal here; the id is refused for its length of 302.
  EXPECT_FALSE(IsValidPackageId("a." + std::string(300, 'b')));
}

TEST(LinkAddress, AllowsWebAndStoreLinksAndMapsTheStoreToItsWebPage) {
  struct Case {
    const char* link;
    std::optional<std::string> address;
  };
  const Case cases[] = {
      {"https://example.com/privacy", "https://example.com/privacy"},
      {"http://127.0.0.1:8080/a?b=c&d=e#f", "http://127.0.0.1:8080/a?b=c&d=e#f"},
      {"market://details?id=com.maker.game", "https://play.google.com/store/apps/details?id=com.maker.game"},
      {"market://details?id=com.maker.game&x=1", std::nullopt},
      {"market://details?id=", std::nullopt},
      {"market://search?q=pub:Maker", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"javascript:alert(1)", std::nullopt},
      {"-https://example.com", std::nullopt},
      {"https://", std::nullopt},
      {"https:///path", std::nullopt},
      {"https://user@example.com/", std::nullopt},
      {"https://example.com/a b", std::nullopt},
      {"https://example.com/\"quoted\"", std::nullopt},
      {"https://example.com/\n--new-arg", std::nullopt},
      {"https://example.com/\xc3\xa9", std::nullopt},
      {"HTTPS://example.com", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(DesktopAddress(c.link), c.address) << c.link;
}

class LinkOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearRecordedLinks(); }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT, so a test that stops early in Open mode does not
    // leave that mode to the next one.
    SetLinkMode(LinkMode::Record);
    ClearRecordedLinks();
  }
};

TEST_F(LinkOpenerTest, RecordsAllowedLinksByDefaultAndRefusesTheRest) {
  EXPECT_EQ(CurrentLinkMode(), LinkMode::Record);
  const auto store = OpenLink("market://details?id=com.maker.other");
  EXPECT_EQ(store.status, LinkStatus::Recorded);
  EXPECT_EQ(store.address, "https://play.google.com/store/apps/details?id=com.maker.other");
  const auto refused = OpenLink("market://details?id=com.maker.other;reboot");
  EXPECT_EQ(refused.status, LinkStatus::Refused);
  EXPECT_FALSE(refused.reason.empty());
  // The list keeps the link as the caller gave it, while the outcome's address holds the web page
  // it maps to. The refused link leaves no entry.
  EXPECT_EQ(RecordedLinks(), std::vector<std::string>{"market://details?id=com.maker.other"});
}

// A stand-in xdg-open on PATH writes the arguments it was given, one a line: the address must
// arrive as one argument, verbatim, with nothing a shell would have expanded.
TEST_F(LinkOpenerTest, OpenModeStartsXdgOpenWithTheAddressAsItsOneArgument) {
  const TempFolder temp;
  const auto argumentsFile = temp / "arguments.txt";
  const auto opener = temp / "xdg-open";
  // The script writes to a .part file and renames it when finished, so the loop below cannot read
  // a half-written argument list.
  ASSERT_TRUE(files::WriteTextAtomic(
      opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + argumentsFile.string() + ".part\n"
              "mv " + argumentsFile.string() + ".part " + argumentsFile.string() + "\n"));
  // The script must be executable before it can be started as a program.
  ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (temp.Path().string() + ":" + oldPath).c_str(), 1);

  SetLinkMode(LinkMode::Open);
  const std::string link = "https://example.com/$(touch$IFS'pwned');id&x='1'";
  const auto outcome = OpenLink(link);
  // PATH is put back before the first check that could end the test.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_EQ(outcome.status, LinkStatus::Opened) << outcome.reason;

  std::optional<std::string> arguments;
  // The opener runs on its own; a loaded machine may take its time starting the shell.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // ReadText gives no value while the file is missing, so the loop polls every 10 ms until the
  // script has renamed its output or the deadline passes.
  while (!(arguments = files::ReadText(argumentsFile)) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The script ends each argument with a newline, so the link followed by one newline proves that
  // exactly one argument arrived.
  EXPECT_EQ(arguments, link + "\n");
  EXPECT_FALSE(files::Exists(temp / "pwned"));
  EXPECT_TRUE(RecordedLinks().empty());
}

TEST(InstalledApps, ReadsTheDataFolderListAndIsEmptyWithoutIt) {
  const TempFolder temp;
  // A missing list counts as nothing installed, not as an error.
  EXPECT_FALSE(IsAppInstalled(temp.Path(), "com.maker.other"));
  // One line ends in a carriage return and newline, the other in a newline alone; both ids must be
  // found.
  ASSERT_TRUE(files::WriteTextAtomic(temp / std::string{kInstalledAppsFile}, "com.maker.first\r\ncom.maker.other\n"));
  EXPECT_TRUE(IsAppInstalled(temp.Path(), "com.maker.other"));
  EXPECT_TRUE(IsAppInstalled(temp.Path(), "com.maker.first"));
  // Ids are compared whole, so the shared beginning of two listed ids does not match.
  EXPECT_FALSE(IsAppInstalled(temp.Path(), "com.maker"));
  EXPECT_FALSE(IsAppInstalled(temp.Path(), ""));
}

}  // namespace
}  // namespace platform::device
