/*
 * Runs the menu's More Games page against a descriptor and icons served by a local server. The
 * fixture rewrites the sample descriptor, publishes it and points InhouseAdsHandler at it before
 * the test opens the menu, so the address is in place when the page fetches. The test then follows
 * the presses from the home page to the install prompt and reads the outcome from the recorded
 * links.
 */
#include "MenuScene.h"
#include "engine/ui/Canvas.h"
#include "game/promo/InhouseAdsHandler.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/PackageId.h"
#include "platform/files/Files.h"
#include "support/LocalHttpServer.h"

namespace {

std::string Asset(const std::string& relative) {
  return platform::files::ReadText(std::string{DR_SOURCE_DIR} + "/assets/" + relative).value_or("");
}

// The shipped menu with its descriptor served by a local server: the sample of assets/promo,
// its icon addresses pointed at the server.
class MoreGamesPage : public MenuScene {
 protected:
  static constexpr const char* kPage = "Promo/Page/Panel/";

  MoreGamesPage() {
    std::string descriptor = Asset("promo/descriptor.json");
    const std::string shipped = "http://127.0.0.1:8000";
    // Each pass searches from the start again, so the loop ends once no shipped address is left.
    for (size_t at; (at = descriptor.find(shipped)) != std::string::npos;) {
      descriptor.replace(at, shipped.size(), server.Url(""));
    }
    server.Set("/descriptor.json", {.body = descriptor});
    for (const char* name : {"night_convoy", "ridge_runner", "deadeye_range"}) {
      server.Set(std::string{"/icons/"} + name + ".png", {.body = Asset(std::string{"promo/icons/"} + name + ".png")});
    }
    InhouseAdsHandler::ResetRunState();
    InhouseAdsHandler::SetDescriptorUrlOverride(server.Url("/descriptor.json"));
    platform::device::SetRunningPackageId("com.duskridge.game");
    platform::device::ClearRecordedLinks();
  }
  // The override is static and outlives the fixture, so it is cleared here, before the server
  // member is destroyed and its address stops answering.
  ~MoreGamesPage() override {
    InhouseAdsHandler::SetDescriptorUrlOverride(std::nullopt);
    InhouseAdsHandler::ResetRunState();
    platform::device::ClearRecordedLinks();
  }
  bool Filled(const std::string& slot) { return At(kPage + slot)->Get<Image>()->color.a == 1.0f; }

  LocalHttpServer server;
};

TEST_F(MoreGamesPage, MoreGamesShowsTheFetchedAppsAndTheirStorePages) {
  OpenMenu();
  EXPECT_FALSE(At("Promo/Page")->activeSelf());
  Press("Pages/Home/More Games");
  EXPECT_TRUE(At("Promo/Page")->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return Filled("Featured") && Filled("Pick 1") && Filled("Pick 2"); }));

  Press(std::string{kPage} + "Pick 1");
  const Canvas* prompt = At("Promo/Install Prompt")->Get<Canvas>();
  EXPECT_TRUE(prompt->enabled());
  Press("Promo/Install Prompt/Dialog/Panel/Install");
  Press("Promo/Install Prompt/Dialog/Panel/Not Now");
  EXPECT_FALSE(prompt->enabled());
  Press(std::string{kPage} + "All Our Games");
  Press(std::string{kPage} + "Close");
  EXPECT_FALSE(At("Promo/Page")->activeSelf());

  const auto& links = platform::device::RecordedLinks();
  // Install and All Our Games are the presses that open a link; Pick 1 raises the prompt, and Not
  // Now and Close add nothing.
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0], "market://details?id=com.ridgelineworks.ridgerunner");
  EXPECT_NE(links[1].find("developer"), std::string::npos);
}

}  // namespace
