/*
 * Runs the promotion page against a local HTTP server and checks its slots, cached files, stored
 * positions and opened links. Serve() and Cache() set up what the server and an earlier run offer,
 * and must come before Visit(), which builds the page and steps its first frame. Downloads then
 * proceed while the test steps frames, so it waits for a log line or a filled slot before
 * checking. Leave() ends a visit within the same run; ResetRunState() makes the next visit count
 * as a new run.
 */
#include <nlohmann/json.hpp>

#include "PromoFixture.h"

namespace {

struct Entry {
  std::string adType;
  std::string id;
};

class PromoPage : public PromoFixture {
 protected:
  PromoPage() {
    // The order matters: the first-run test expects the icon file of sample entry i to equal
    // icons[i].
    for (const char* name : {"night_convoy", "ridge_runner", "deadeye_range"}) {
      const auto bytes = platform::files::ReadText(std::string{DR_SOURCE_DIR} + "/assets/promo/icons/" + name + ".png");
      icons.push_back(bytes.value_or(""));
    }
  }

  // A descriptor whose entry i has its icon at /icons/i.png, served with sample icon i % 3.
  std::string Descriptor(int version, const std::vector<Entry>& entries) {
    // Building a descriptor also sets its icon routes on the server. Routes are named by index, so
    // a second descriptor reuses /icons/0.png and its image even when the app id differs.
    nlohmann::json list = nlohmann::json::array();
    for (size_t i = 0; i < entries.size(); ++i) {
      const std::string path = "/icons/" + std::to_string(i) + ".png";
      server.Set(path, {.body = icons[i % icons.size()], .contentType = "image/png"});
      list.push_back({{"AdType", entries[i].adType},
                      {"AppTitle", "App " + std::to_string(i)},
                      {"IconUrl", server.Url(path)},
                      {"Id", entries[i].id}});
    }
    return nlohmann::json{{"Version", version}, {"AppsList-Android", list}}.dump();
  }
  void Serve(const std::string& descriptor) { server.Set("/descriptor.json", {.body = descriptor}); }

  // The sample of assets/promo with its icon addresses pointed at the test's server.
  std::string Sample() {
    std::string text = platform::files::ReadText(std::string{DR_SOURCE_DIR} + "/assets/promo/descriptor.json").value();
    const std::string shipped = "http://127.0.0.1:8000";
    // Searches from the start after each replacement until the shipped address is gone, so the
    // server's own address must not contain it.
    for (size_t at; (at = text.find(shipped)) != std::string::npos;) text.replace(at, shipped.size(), server.Url(""));
    for (const char* name : {"night_convoy", "ridge_runner", "deadeye_range"}) {
      server.Set(std::string{"/icons/"} + name + ".png",
                 {.body = platform::files::ReadText(std::string{DR_SOURCE_DIR} + "/assets/promo/icons/" + name + ".png")
                              .value()});
    }
    return text;
  }

  // A cache as an earlier run left it: the descriptor and an icon file per entry.
  void Cache(const std::string& descriptor, int iconCount) {
    // A failed ASSERT leaves only this helper, not the test that called it. With an iconCount of 0
    // just the descriptor is written.
    ASSERT_TRUE(platform::files::WriteTextAtomic(DataFile("CustomAdsFile.json"), descriptor));
    for (int i = 0; i < iconCount; ++i) ASSERT_TRUE(platform::files::WriteTextAtomic(IconFile(i), OldIcon(i)));
  }

  // A cached icon differs from the one the server now has for the same entry.
  std::string OldIcon(int index) const { return icons[(index + 1) % 3]; }

  std::vector<std::string> icons;
};

TEST_F(PromoPage, FirstRunCachesTheSampleShowsItsAppsAndOpensTheStorePage) {
  const std::string sample = Sample();
  Serve(sample);
  const Page page = Visit();
  // The second back slot takes the last of the three entries, so once it shows, the other slots
  // can be checked too.
  ASSERT_TRUE(StepUntil([&] { return Shown(page.backSlots[1]); }));
  EXPECT_TRUE(Logged("MoreAppsPage: First time file load"));
  EXPECT_TRUE(Logged("Version: 1, AppsCount: 3"));
  EXPECT_TRUE(Logged("Title: Deadeye Range, icon url: " + server.Url("/icons/deadeye_range.png") +
                     ", id: com.ridgelineworks.deadeye"));
  EXPECT_EQ(Cached(), sample);
  EXPECT_TRUE(Shown(page.mainSlots[0]));
  EXPECT_TRUE(Shown(page.backSlots[0]));
  EXPECT_FALSE(page.emptyNotice->activeSelf());
  EXPECT_TRUE(page.slotsHint->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(platform::files::ReadText(IconFile(i)), icons[i]) << i;
  // The stored position is the entry after the one last used. The main slot took entry 0, which
  // gives 1; the back slots ended on entry 2 of 3, which wraps to 0.
  EXPECT_EQ(PlayerPrefs::GetInt("MainAdId"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("BackAdId"), 0);
  EXPECT_EQ(page.mainSlots[0]->sprite->pixelsPerUnit, 40.0f);
  EXPECT_EQ(page.mainSlots[0]->sprite->size(), glm::vec2(128.0f, 128.0f));
  // Extra frames give a second request time to appear; a descriptor downloaded in this visit is
  // not checked again.
  Step(30);
  EXPECT_EQ(server.Hits("/descriptor.json"), 1);

  // Pressing a slot only opens the prompt. The store link is opened by UiOpenAd(), for the app of
  // the slot pressed last.
  page.backSlots[1]->entity().Get<Button>()->onClick.Invoke();
  EXPECT_TRUE(page.prompt->enabled());
  page.handler->UiOpenAd();
  EXPECT_TRUE(Logged("AppLink: com.ridgelineworks.deadeye"));
  EXPECT_EQ(platform::device::RecordedLinks(), std::vector<std::string>{"market://details?id=com.ridgelineworks.deadeye"});
  page.handler->CloseInstallPrompt();
  EXPECT_FALSE(page.prompt->enabled());
}

// Every answer that is not a whole, valid descriptor: nothing is written, the slots stay hidden,
// and one line says what went wrong.
TEST_F(PromoPage, BadAnswersWriteNothingAndSayWhy) {
  struct Case {
    const char* name;
    LocalHttpServer::Route route;
    const char* logged;
  };
  const std::string valid = Descriptor(2, {{"MainAd", "com.maker.one"}});
  // Most cases carry the valid descriptor, so only the status, the cut, the size or the delay can
  // be the cause of failure. In the huge case 300 x 1024 = 307200 leading spaces are still legal
  // JSON, but exceed the limit of 262144 bytes.
  const std::vector<Case> cases = {
      {"404", {.status = 404, .body = valid}, "MoreAppsPage: WWW error: "},
      {"500", {.status = 500, .body = valid}, "MoreAppsPage: WWW error: "},
      {"garbage", {.body = "<html>not json</html>"}, "MoreAppsPage: Json parse error"},
      {"truncated json", {.body = valid.substr(0, valid.size() - 7)}, "MoreAppsPage: Json parse error"},
      {"truncated transfer", {.body = valid, .truncate = true}, "MoreAppsPage: WWW error: "},
      {"huge", {.body = std::string(300 * 1024, ' ') + valid}, "larger than 262144 bytes"},
      {"list of the wrong type", {.body = R"({"Version": 2, "AppsList-Android": {"AdType": "MainAd"}})"},
       "MoreAppsPage: Json parse error"},
      {"text of the wrong type", {.body = R"({"Version": 2, "AppsList-Android": [{"AdType": "MainAd", "Id": 7}]})"},
       "MoreAppsPage: Json parse error"},
      {"not an object", {.body = "[1, 2, 3]"}, "MoreAppsPage: Json parse error"},
      {"slow", {.body = valid, .delay = std::chrono::milliseconds(3000)}, "MoreAppsPage: WWW error: "},
  };
  // Shorter than the slow case's 3 seconds. Visit() copies the value to the handler, so it has to
  // be set before.
  downloadTimeoutSeconds = 0.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, an address that failed in one case would not be asked again in the next.
    InhouseAdsHandler::ResetRunState();
    log.Clear();
    server.Set("/descriptor.json", c.route);
    const Page page = Visit();
    ASSERT_TRUE(StepUntilLogged(c.logged));
    Step(5);
    EXPECT_FALSE(platform::files::Exists(DataFile("CustomAdsFile.json")));
    EXPECT_FALSE(platform::files::Exists(IconFile(0)));
    EXPECT_TRUE(Hidden(page.mainSlots[0]));
    EXPECT_FALSE(InhouseAdsHandler::showAds);
    Leave();
  }
}

TEST_F(PromoPage, AServerThatIsDownLeavesTheCacheAndThePageOff) {
  const std::string cached = Descriptor(3, {{"MainAd", "com.maker.one"}});
  Cache(cached, 1);
  const Page page = Visit(1, 0, "http://127.0.0.1:9/none");
  ASSERT_TRUE(StepUntilLogged("MoreAppsPage: WWW error: "));
  Step(5);
  EXPECT_EQ(Cached(), cached);
  EXPECT_TRUE(platform::files::Exists(IconFile(0)));
  EXPECT_TRUE(Hidden(page.mainSlots[0]));  // no download succeeded in this run
  EXPECT_TRUE(page.emptyNotice->activeSelf());
  EXPECT_FALSE(page.slotsHint->activeSelf());
}

// With nothing cached every visit would ask again: an address that gave no answer is asked
// once a run.
TEST_F(PromoPage, AnAddressThatGaveNoAnswerIsNotAskedAgainThisRun) {
  Visit(1, 0, "http://127.0.0.1:9/none");
  ASSERT_TRUE(StepUntilLogged("MoreAppsPage: WWW error: "));
  // Only the page goes; the run state stays, so the second visit still knows that the address gave
  // no answer.
  Leave();
  Visit(1, 0, "http://127.0.0.1:9/none");
  Step(5);
  EXPECT_EQ(LoggedCount("MoreAppsPage: WWW error: "), 1);
  EXPECT_TRUE(Logged("gave no answer earlier in this run; not asked again"));
  EXPECT_FALSE(platform::files::Exists(MyCustomCode::Utils::GetSettingsFilePath()));
}

TEST_F(PromoPage, TheSameVersionChangesNothingAndIsCheckedOnceMore) {
  const std::string cached = Descriptor(3, {{"MainAd", "com.maker.one"}, {"BackAd", "com.maker.two"}});
  Cache(cached, 2);
  Serve(Descriptor(3, {{"MainAd", "com.maker.other"}}));
  const Page page = Visit();
  // A page that starts from a cache asks the server twice, and both answers must be turned down
  // before the checks mean anything.
  ASSERT_TRUE(StepUntil([&] { return server.Hits("/descriptor.json") == 2 && LoggedCount("is not new") == 2; }));
  EXPECT_EQ(Cached(), cached);
  // The cached file for entry 0 holds icons[1] while the server offers icons[0], so this
  // comparison tells a kept icon from a fetched one.
  EXPECT_EQ(platform::files::ReadText(IconFile(0)), OldIcon(0));
  EXPECT_TRUE(Shown(page.mainSlots[0]));
  EXPECT_TRUE(Shown(page.backSlots[0]));
}

TEST_F(PromoPage, ANewerVersionDeletesTheOldIconsAndFetchesFreshOnes) {
  Cache(Descriptor(3, {{"MainAd", "com.maker.a"}, {"BackAd", "com.maker.b"}, {"BackAd", "com.maker.c"},
                       {"BackAd", "com.maker.d"}, {"BackAd", "com.maker.e"}}),
        5);
  const std::string newer = Descriptor(4, {{"MainAd", "com.maker.f"}, {"BackAd", "com.maker.g"}});
  Serve(newer);
  const Page page = Visit(1, 1);
  ASSERT_TRUE(StepUntil([&] { return Cached() == newer && Shown(page.backSlots[0]); }));
  // The new list has two entries, so files 2 to 4 of the old five have no successor and must be
  // gone. Files 0 and 1 are written again with the server's images.
  for (int i = 2; i < 5; ++i) EXPECT_FALSE(platform::files::Exists(IconFile(i))) << i;
  EXPECT_EQ(platform::files::ReadText(IconFile(0)), icons[0]);
  EXPECT_EQ(platform::files::ReadText(IconFile(1)), icons[1]);
  EXPECT_TRUE(Shown(page.mainSlots[0]));
}

TEST_F(PromoPage, VersionZeroTurnsThePageOffWhateverIsCached) {
  const std::string cached = Descriptor(3, {{"MainAd", "com.maker.one"}});
  Cache(cached, 1);
  Serve(Descriptor(0, {{"MainAd", "com.maker.one"}}));
  const Page page = Visit();
  // Version 0 is reported like any version that is not new, but it also switches the page off,
  // although the cache stays intact.
  ASSERT_TRUE(StepUntilLogged("MoreAppsPage: Downloaded version is not new."));
  Step(5);
  EXPECT_EQ(server.Hits("/descriptor.json"), 1);  // the page ends before its second check
  EXPECT_FALSE(InhouseAdsHandler::showAds);
  EXPECT_TRUE(Hidden(page.mainSlots[0]));
  EXPECT_EQ(Cached(), cached);
}

TEST_F(PromoPage, AnIconThatCannotBeHadLeavesNoFileAndEndsTheFill) {
  struct Case {
    const char* name;
    std::string iconUrl;
    const char* logged;
  };
  server.Set("/not-an-image.png", {.body = "<html>hello</html>"});
  const std::vector<Case> cases = {
      {"missing", server.Url("/gone.png"), "MoreAppsPage: WWW error: "},
      {"not http", "file:///etc/passwd", "MoreAppsPage: WWW error: not an http or https address"},
      {"not an image", server.Url("/not-an-image.png"), "is not a PNG or JPEG image"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InhouseAdsHandler::ResetRunState();
    log.Clear();
    // Each case serves version 1 again, which would not count as new if a descriptor from the case
    // before were still cached.
    platform::files::Remove(DataFile("CustomAdsFile.json"));
    nlohmann::json descriptor = nlohmann::json::parse(Descriptor(1, {{"MainAd", "com.maker.one"}, {"BackAd", "com.maker.two"}}));
    // Only entry 0 gets the bad address. Entry 1 keeps a good icon, so a hidden back slot shows
    // that the fill stopped early, not that its own icon failed.
    descriptor["AppsList-Android"][0]["IconUrl"] = c.iconUrl;
    Serve(descriptor.dump());
    const Page page = Visit(1, 1);
    ASSERT_TRUE(StepUntilLogged("MoreAppsPage: Failed to load image"));
    Step(10);
    EXPECT_TRUE(Logged(c.logged));
    EXPECT_FALSE(platform::files::Exists(IconFile(0)));
    EXPECT_TRUE(Hidden(page.mainSlots[0]));
    EXPECT_TRUE(Hidden(page.backSlots[0]));  // the fill ended at the entry it could not show
    Leave();
  }
}

// Later visits in the same run read the cache only; the stored positions move the search on.
TEST_F(PromoPage, SlotsRotateThroughEligibleEntriesAcrossVisits) {
  Serve(Descriptor(1, {{"MainAd", "com.maker.a"}, {"BackAd", "com.maker.b"}, {"MainAd", "com.maker.c"}}));
  Page page = Visit(2, 0);
  ASSERT_TRUE(StepUntil([&] { return Shown(page.mainSlots[1]); }));
  EXPECT_TRUE(Logged("Ad id: 0"));
  // Both main slots share one entry per visit, so the position moves once, from 0 to 1, even with
  // two slots filled.
  EXPECT_EQ(PlayerPrefs::GetInt("MainAdId"), 1);
  Leave();

  log.Clear();
  page = Visit(2, 0);
  ASSERT_TRUE(StepUntil([&] { return Shown(page.mainSlots[1]); }));
  // The search starts at 1, passes over the BackAd entry there and takes entry 2; the next
  // position, 3, wraps to 0.
  EXPECT_TRUE(Logged("Ad id: 2"));
  EXPECT_FALSE(Logged("Ad id: 0"));
  EXPECT_EQ(PlayerPrefs::GetInt("MainAdId"), 0);
  Leave();

  // A position beyond the three entries must not break the search, which is expected to land on
  // entry 0.
  PlayerPrefs::SetInt("MainAdId", 9);
  log.Clear();
  page = Visit(1, 0);
  ASSERT_TRUE(StepUntil([&] { return Shown(page.mainSlots[0]); }));
  EXPECT_TRUE(Logged("Ad id: 0"));
  // Three visits, one download: the second and third were filled from the cache.
  EXPECT_EQ(server.Hits("/descriptor.json"), 1);
}

TEST_F(PromoPage, BackSlotsTakeSuccessiveEntries) {
  Serve(Descriptor(1, {{"BackAd", "com.maker.a"}, {"BackAd", "com.maker.b"}}));
  const Page page = Visit(0, 2);
  ASSERT_TRUE(StepUntil([&] { return Shown(page.backSlots[1]); }));
  // Unlike main slots, back slots each take the next entry. Pressing them in turn reveals which
  // app each one holds.
  page.backSlots[0]->entity().Get<Button>()->onClick.Invoke();
  EXPECT_EQ(page.handler->pressedAppId(), "com.maker.a");
  page.backSlots[1]->entity().Get<Button>()->onClick.Invoke();
  EXPECT_EQ(page.handler->pressedAppId(), "com.maker.b");
  EXPECT_EQ(PlayerPrefs::GetInt("BackAdId"), 0);
}

// The app itself, an installed app and an id that is no package id are passed over.
TEST_F(PromoPage, TheInstalledCheckDecidesWhatIsShown) {
  // Stands in for the device's list of installed apps and has to exist before the page looks for
  // something to show.
  ASSERT_TRUE(platform::files::WriteTextAtomic(DataFile("installed-apps.txt"), "com.maker.installed\n"));
  Serve(Descriptor(1, {{"MainAd", kOwnId},
                       {"MainAd", "com.maker.installed"},
                       {"MainAd", "com.maker.x;rm -rf ~"},
                       {"MainAd", "../../etc"},
                       {"MainAd", "com.maker.fresh"}}));
  const Page page = Visit(1, 0);
  ASSERT_TRUE(StepUntil([&] { return Shown(page.mainSlots[0]); }));
  // Entries 0 to 3 are the app itself, an installed app and two malformed ids, which leaves entry
  // 4. Only the two malformed ids are logged as invalid.
  EXPECT_TRUE(Logged("Ad id: 4"));
  EXPECT_EQ(LoggedCount("has no valid package id"), 2);
  page.mainSlots[0]->entity().Get<Button>()->onClick.Invoke();
  page.handler->UiOpenAd();
  EXPECT_EQ(platform::device::RecordedLinks(), std::vector<std::string>{"market://details?id=com.maker.fresh"});

  // The test controls: a typed id lights the indicator green when installed, red otherwise.
  Entity* field = CreateEntity("Field", &page.handler->entity());
  page.handler->IF_AppName = field->Add<InputField>();
  page.handler->AppInstalledIndicator = CreateEntity("Light", &page.handler->entity())->Add<Image>();
  for (const auto& [typed, tint] : {std::pair{"com.maker.installed", glm::vec4(0, 1, 0, 1)},
                                    std::pair{"com.maker.fresh", glm::vec4(1, 0, 0, 1)}}) {
    page.handler->IF_AppName->SetText(typed);
    page.handler->UiCheckInstalledApps();
    EXPECT_EQ(page.handler->TargetAppBundleId, typed);
    EXPECT_EQ(page.handler->AppInstalledIndicator->color, tint) << typed;
  }
}

TEST_F(PromoPage, ACorruptCacheStopsThePageForTheRunWithoutADownload) {
  // The JSON breaks off inside the list, so the cached descriptor cannot be parsed.
  Cache("{\"Version\": 3, \"AppsList-Android\": [", 0);
  Serve(Descriptor(4, {{"MainAd", "com.maker.one"}}));
  const Page page = Visit();
  // A request that never happens gives nothing to wait for, so a fixed number of frames is
  // stepped. The server holds a newer version 4, yet zero hits are expected.
  Step(30);
  EXPECT_TRUE(Logged("MoreAppsPage: Json parse error"));
  EXPECT_TRUE(Logged("MoreAppsPage: desciptor is NULL"));
  EXPECT_EQ(server.Hits("/descriptor.json"), 0);
  EXPECT_TRUE(Hidden(page.mainSlots[0]));
}

// /proc takes no new files, even from root: a data folder that cannot be written.
TEST_F(PromoPage, ADataFolderThatCannotBeWrittenKeepsThePageOffAndSaysSo) {
  Serve(Descriptor(1, {{"MainAd", "com.maker.one"}}));
  // Visit() and StepUntil() step the fixture's own engine, so this test builds a page by hand and
  // steps the second engine in its own loop.
  Engine readOnly{Engine::Options{.dataFolder = "/proc/self"}};
  Entity* root = CreateEntity("Promo");
  auto* handler = root->Add<InhouseAdsHandler>();
  handler->configFileUrl = server.Url("/descriptor.json");
  Entity* slot = CreateEntity("Slot", root);
  Image* image = slot->Add<Image>();
  handler->mainAds.push_back(image);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!Logged("MoreAppsPage: cannot write the descriptor file") && std::chrono::steady_clock::now() < deadline) {
    readOnly.Step(1.0f / 60.0f, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(Logged("MoreAppsPage: cannot write the descriptor file /proc/self/CustomAdsFile.json"));
  // The download itself succeeded, but a descriptor that could not be stored is not used either.
  EXPECT_FALSE(handler->currentDescriptor());
  EXPECT_TRUE(Hidden(image));
}

}  // namespace
