#include <gtest/gtest.h>

#include "MenuScene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SaveManager.h"
#include "game/economy/EnergyManager.h"
#include "platform/device/LinkOpener.h"

namespace {

class MenuNavigation : public MenuScene {
 protected:
  void BackKey() {
    Input::InjectKey(KeyCode::Escape, true);
    Step();
    Input::InjectKey(KeyCode::Escape, false);
    Step();
  }
  bool ExitShown() { return At("Exit Panel")->activeSelf(); }
  RectTransform& Container() { return *At("Pages")->Get<RectTransform>(); }
};

TEST_F(MenuNavigation, TheMenuOpensOnHomeWithTimeRunningAndEveryOverlayHidden) {
  Time::SetTimeScale(0.0f);  // as a mission leaves it
  OpenMenu();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Menu().transitionManager.isAtHomeMenu());
  for (const char* overlay : {"Exit Panel", "Video Panel", "Energy Failed", "Extra Cash"}) {
    EXPECT_FALSE(At(overlay)->activeSelf()) << overlay;
  }
  EXPECT_TRUE(At("Video Panel/Offer")->activeSelf());
  EXPECT_FALSE(At("Video Panel/Thanks")->activeSelf());
  EXPECT_TRUE(SaveManager::Instance().IsMapLocked(0));  // "locked" reads unlocked
}

// The flag flips on every press; the panel follows it only at home.
TEST_F(MenuNavigation, TheBackKeyTogglesTheExitPanelOnlyAtHome) {
  OpenMenu();
  Press("Pages/Home/Free Reward");
  BackKey();
  EXPECT_TRUE(ExitShown());
  EXPECT_FALSE(At("Video Panel")->activeSelf());
  BackKey();
  EXPECT_FALSE(ExitShown());

  Press("Pages/Home/Play");
  BackKey();
  EXPECT_FALSE(ExitShown());
  EXPECT_TRUE(Menu().isShowingExitPanel());
  Press("Pages/Levels/Back");
  BackKey();
  EXPECT_FALSE(ExitShown());  // the flag went back to false: this press hides

  BackKey();
  ASSERT_TRUE(ExitShown());
  Press("Exit Panel/Panel/No");
  EXPECT_FALSE(ExitShown());
  BackKey();
  EXPECT_TRUE(ExitShown());
  Press("Exit Panel/Panel/Yes");
  EXPECT_TRUE(engine.quitRequested());
}

// Half the remaining way each frame, whatever the frame's length.
TEST_F(MenuNavigation, PagesSlideByAShareOfTheRemainingDistancePerFrame) {
  OpenMenu();
  const glm::vec2 size = Container().localRect().size();
  ASSERT_GT(size.x, 0.0f);
  Press("Pages/Home/Play");
  EXPECT_EQ(Container().anchoredPosition, glm::vec2(0.0f));
  engine.Step(1.0f / 60.0f, false);
  EXPECT_FLOAT_EQ(Container().anchoredPosition.x, -size.x / 2);
  engine.Step(0.25f, false);
  EXPECT_FLOAT_EQ(Container().anchoredPosition.x, -size.x * 3 / 4);
  EXPECT_FALSE(Menu().transitionManager.isAtHomeMenu());

  for (int i = 0; i < 40; ++i) Step();
  Press("Pages/Levels/Back");
  Press("Pages/Home/Store");
  for (int i = 0; i < 40; ++i) Step();
  EXPECT_NEAR(Container().anchoredPosition.x, 0.0f, 0.01f);
  EXPECT_NEAR(Container().anchoredPosition.y, -size.y, 0.01f);

  Menu().transitionManager.NavigateTo(7);  // any other page is home
  EXPECT_EQ(Menu().transitionManager.desiredMenuPosition, glm::vec3(0.0f));
  EXPECT_TRUE(Menu().transitionManager.isAtHomeMenu());
}

// Play pressed twice in one frame spends one energy bar and loads once; the record holds
// the menu's choice and the mission scene of the chosen map arrives.
TEST_F(MenuNavigation, PlayStoresTheChoiceSpendsOnceAndLoadsTheChosenMapsScene) {
  SaveManager::Instance().UnlockedMapLevel(1, 2);
  OpenMenu();
  Press("Pages/Home/Play");
  Press(std::string(kChooser) + "Map Panel/Map Buttons/Map 1");
  Press(std::string(kBrowser) + "Campaign");  // the campaign shows the map's frontier level: choose after it
  Press(LevelButton(1, 1));
  EnergyManager::Instance();
  Step();  // the energy's own start-up
  const int barsBefore = EnergyManager::Instance().energyTimer.RemainingEnergyBars();
  Press(std::string(kChooser) + "Play");
  Press(std::string(kChooser) + "Play");
  EXPECT_EQ(std::abs(EnergyManager::Instance().energyTimer.RemainingEnergyBars() - barsBefore), 1);
  EXPECT_EQ(Time::timeScale(), 0.0f);  // behind the loading screen
  SaveManager::Instance().Load();
  const SaveState& record = SaveManager::Instance().state;
  EXPECT_EQ(record.selectedMap, 1);
  EXPECT_EQ(record.selectedLevel, 1);
  EXPECT_TRUE(record.isCompainMissionSelected);
  ASSERT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().buildIndex != kMenuScene; }));
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 3);
}

TEST_F(MenuNavigation, StartGameWithTheTrialOpenStartsTheTrialSceneCounterAgain) {
  SaveManager::Instance().SetTrailScene(0, 6);
  SaveManager::Instance().state.currentTrailScene = 3;
  OpenMenu();
  Menu().levelManager.StartGame();
  EXPECT_EQ(SaveManager::Instance().state.currentTrailScene, 0);
}

// A record naming a mission the catalogue lacks opens the menu as usual, says so, and is
// not rewritten until Play stores the menu's own choice.
TEST_F(MenuNavigation, AChoiceOutsideTheCatalogueIsLoggedAndLeftUntilPlay) {
  SaveManager::Instance().state.selectedMap = 7;
  SaveManager::Instance().state.selectedLevel = 30;
  SaveManager::Instance().Save();
  OpenMenu();
  EXPECT_TRUE(Logged("map 7 is not in the maps catalogue"));
  Press("Pages/Home/Play");
  SaveManager::Instance().Load();
  EXPECT_EQ(SaveManager::Instance().state.selectedMap, 7);
  Press(std::string(kChooser) + "Map Panel/Map Buttons/Map 0");
  Press(std::string(kChooser) + "Play");
  ASSERT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().buildIndex != kMenuScene; }));
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
  EXPECT_EQ(SaveManager::Instance().state.selectedMap, 0);
  EXPECT_EQ(SaveManager::Instance().state.selectedLevel, 0);
}

TEST_F(MenuNavigation, PanelsAndDialogsOpenAndCloseFromTheirButtons) {
  OpenMenu();
  Menu().FncUpdateExtraRewardValue(250);
  EXPECT_TRUE(At("Extra Cash")->activeSelf());
  EXPECT_EQ(TextAt("Extra Cash/Panel/Amount"), "250");
  Press("Extra Cash/Panel/Collect");
  EXPECT_FALSE(At("Extra Cash")->activeSelf());

  Press("Pages/Home/Free Reward");
  Menu().SetVideoAdGreetingDialog(true);  // what a finished video of Watch calls (see MenuAdsTest)
  EXPECT_TRUE(At("Video Panel/Thanks")->activeSelf());
  EXPECT_FALSE(At("Video Panel/Offer")->activeSelf());
  Press("Video Panel/Thanks/Panel/Close");
  EXPECT_FALSE(At("Video Panel")->activeSelf());

  Menu().SetEnergyFailedDialog(true);
  Press("Energy Failed/Panel/Supplies");
  EXPECT_FALSE(At("Energy Failed")->activeSelf());
  EXPECT_EQ(Menu().transitionManager.desiredMenuPosition.y, -Container().localRect().height());
}

TEST_F(MenuNavigation, TheOutsideLinksGoToTheProductsPages) {
  OpenMenu();
  platform::device::ClearRecordedLinks();
  Press("Pages/Home/Rate Us");
  Menu().MoreGames();  // the home page's More Games shows the cross-promotion page instead
  Press("Pages/Home/Privacy");
  const auto& links = platform::device::RecordedLinks();
  ASSERT_EQ(links.size(), 3u);
  EXPECT_NE(links[0].find("details?id=com.duskridge.game"), std::string::npos);
  EXPECT_NE(links[1].find("developer"), std::string::npos);
  EXPECT_NE(links[2].find("privacy"), std::string::npos);
}

}  // namespace
