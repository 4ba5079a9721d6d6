// The menu's ad triggers: a bottom banner with the controls along Home's bottom edge moved
// clear of it, and the free-reward offer's video paying the store's cash reward and telling it.
#include <string>
#include <vector>

#include "MenuScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdHandler.h"
#include "game/ads/AdRuntime.h"
#include "game/core/SaveManager.h"
#include "platform/adsim/SimulatedNetwork.h"

namespace {

class MenuAds : public MenuScene {
 protected:
  void Open(bool adsOff = false) {
    platform::adsim::AdSimSettings settings;
    settings.Apply("fill=1,latency=0,fail=0,seed=5");
    AdRuntime::Current().Configure(settings, adsOff);
    OpenMenu();
    for (int i = 0; i < 5; ++i) Step();
  }
  platform::adsim::AdScreen& screen() { return AdRuntime::Current().screen(); }
  void WatchToTheEnd() {
    for (int i = 0; i < platform::adsim::SimulatedNetwork::kVideoSeconds * 60 + 2; ++i) Step();
    screen().Close();
    for (int i = 0; i < 3; ++i) Step();
  }
  // The buttons under `e` whose lower edge dips into the bottom banner (screen pixels, y up).
  void CollectCovered(Entity* e, const std::string& path, float bannerTop, std::vector<std::string>& out) {
    if (!e->activeInHierarchy()) return;
    if (e->Get<Button>() && e->Get<RectTransform>()->screenRect().min.y < bannerTop - 0.5f) out.push_back(path);
    for (Entity* child : e->children()) CollectCovered(child, path + "/" + child->name, bannerTop, out);
  }
  static constexpr const char* kWatch = "Video Panel/Offer/Panel/Watch";
};

TEST_F(MenuAds, ABottomBannerShowsAndTheBottomControlsMoveClearOfIt) {
  Open();
  ASSERT_FALSE(screen().banners().empty());
  const auto& strip = screen().banners().front();
  EXPECT_TRUE(strip.visible);
  EXPECT_FLOAT_EQ(strip.y + strip.height, screen().height());
  for (int i = 0; i < 30; ++i) Step();
  auto* privacy = At("Pages/Home/Privacy")->Get<RectTransform>();
  EXPECT_GT(privacy->anchoredPosition.y, 40.0f);  // up from its rest at 40
}

// Every page's buttons (Home, the store's showcase rows and upgrade panel, the level page)
// stay pressable above the banner, in landscape and in portrait.
TEST_F(MenuAds, NoButtonOfTheShownPageSitsUnderTheBanner) {
  for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{720, 1280}, glm::ivec2{600, 1000}}) {
    engine.System<RenderSystem>().SetHeadlessScreenSize(size);
    Open();
    for (int i = 0; i < 30; ++i) Step();
    ASSERT_FALSE(screen().banners().empty());
    const float bannerTop = screen().height() - screen().banners().front().y;
    std::vector<std::string> covered;
    CollectCovered(At("Pages/Home"), "Pages/Home", bannerTop, covered);
    Press("Pages/Home/Store");
    for (int i = 0; i < 60; ++i) Step();  // the store page slid into view
    CollectCovered(At("Pages/Store/Showcase"), "Pages/Store/Showcase", bannerTop, covered);
    Press("Pages/Store/Tabs/Upgrades");
    for (int i = 0; i < 3; ++i) Step();
    CollectCovered(At("Pages/Store"), "Pages/Store", bannerTop, covered);
    Press("Pages/Store/Back");
    for (int i = 0; i < 60; ++i) Step();
    Press("Pages/Home/Play");
    Press(std::string(kChooser) + "Map Panel/Map Buttons/Map 0");
    for (int i = 0; i < 60; ++i) Step();  // the level page slid into view
    CollectCovered(At("Pages/Levels"), "Pages/Levels", bannerTop, covered);
    for (const std::string& path : covered) ADD_FAILURE() << size.x << "x" << size.y << ": " << path;
  }
}

TEST_F(MenuAds, TheFreeRewardVideoPaysTheStoresCashOnlyWhenWatched) {
  Open();
  SaveManager& save = SaveManager::Instance();
  const int before = save.state.cash;
  Press("Pages/Home/Free Reward");
  Entity* watch = At(kWatch);
  ASSERT_TRUE(watch->activeInHierarchy());
  watch->Get<AdHandler>()->OnPointerClick({});
  ASSERT_NE(screen().current(), nullptr);
  for (int i = 0; i < 30; ++i) Step();
  screen().Skip();
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(save.state.cash, before);
  EXPECT_TRUE(At("Video Panel")->activeSelf());

  for (int i = 0; i < 3; ++i) Step();
  watch->Get<AdHandler>()->OnPointerClick({});
  WatchToTheEnd();
  EXPECT_EQ(save.state.cash, before + 200);
  EXPECT_FALSE(At("Video Panel")->activeSelf());
  EXPECT_TRUE(At("Extra Cash")->activeSelf());
  EXPECT_EQ(TextAt("Extra Cash/Panel/Amount"), "200");
  EXPECT_EQ(TextAt("Extra Cash/Panel/Message"), "Hurrah ! You have successfuly recieved reward of 200 cash");
}

TEST_F(MenuAds, WithoutAdsNoBannerShowsAndTheVideoOfferCannotBeTaken) {
  Open(true);
  EXPECT_TRUE(screen().banners().empty());
  Press("Pages/Home/Free Reward");
  EXPECT_FALSE(At(kWatch)->activeSelf());
}

}  // namespace
