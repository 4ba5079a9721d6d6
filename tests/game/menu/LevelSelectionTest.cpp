/*
 * Drives the menu's level page by pressing its buttons, then checks the widgets and the save
 * record. Tests that need progress write it through SaveManager before OpenLevels, which opens the
 * menu and presses Home's Play; changed mission counters are followed by another opening before
 * the page is checked. The browser half picks the map and mission kind, and the chooser half picks
 * a map panel and then a level. Widgets are found by path, so renaming an entity in the menu scene
 * breaks these tests.
 */
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "engine/core/Transform.h"
#include "game/core/SaveManager.h"
#include "platform/random/Random.h"

namespace {

constexpr const char* kLocked = "sprites/catalogues/maps/locked_button.json";
// Same picture as kLocked, under its own name so that level buttons and mission kinds can be
// checked separately.
constexpr const char* kDisabledLevel = "sprites/catalogues/maps/locked_button.json";
// Dividing by 255 turns the bytes into 0 to 1 channels, so 0xf0 becomes about 0.94. The tests
// compare the tint exactly, without a tolerance.
const glm::vec4 kChosenLevel = glm::vec4(0xf0, 0xa4, 0x46, 0xff) / 255.0f;  // the menu's accent tints the chosen level

std::string PictureOf(Entity* e) {
  const Image* image = e ? e->Get<Image>() : nullptr;
  return image && image->sprite ? image->sprite->path : "<none>";
}

class LevelSelection : public MenuScene {
 protected:
  SaveManager& Save() { return SaveManager::Instance(); }
  void OpenLevels() {
    OpenMenu();
    Press("Pages/Home/Play");
  }
  Entity* Kind(const char* name) { return At(std::string(kBrowser) + name); }
};

TEST_F(LevelSelection, ANewPlayerHasOnlyTheCampaignAndTheFirstLevel) {
  OpenLevels();
  for (const char* kind : {"Weapon Trial", "Extra Mission", "Super Zombie"}) {
    EXPECT_FALSE(Kind(kind)->Get<Button>()->interactable) << kind;
    EXPECT_EQ(PictureOf(Kind(kind)), kLocked) << kind;
  }
  EXPECT_EQ(PictureOf(Kind("Campaign")), "sprites/catalogues/maps/harrow_valley_campaign.json");
  // With the counter at 0, all 6 missions are still to play.
  EXPECT_EQ(TextAt(std::string(kBrowser) + "Trial Counter"), "Level Will Unlock After playing 6 Mission");
  // Levels are stored from 0 and shown from 1, so stored level 0 reads as 1 of 6.
  EXPECT_EQ(TextAt(std::string(kBrowser) + "Level Counter"), "1 / 6");
  EXPECT_TRUE(Logged("currentMap= 0"));

  // The map panel opens first; Play waits for a map.
  EXPECT_TRUE(At(std::string(kChooser) + "Map Panel")->activeInHierarchy());
  EXPECT_FALSE(At(std::string(kChooser) + "Play")->activeInHierarchy());
  Press(std::string(kChooser) + "Map Panel/Map Buttons/Map 0");
  EXPECT_TRUE(At(std::string(kChooser) + "Level Panel 0")->activeInHierarchy());
  EXPECT_FALSE(At(std::string(kChooser) + "Map Panel")->activeInHierarchy());
  for (int level = 0; level < 6; ++level) {
    Entity* b = At(LevelButton(0, level));
    EXPECT_EQ(b->Get<Button>()->interactable, level == 0) << level;
    if (level == 0) {
      EXPECT_EQ(b->transform().LocalScale(), glm::vec3(1.125f));
      EXPECT_EQ(b->Get<Image>()->color, kChosenLevel);
    } else {
      EXPECT_EQ(PictureOf(b), kDisabledLevel) << level;
    }
  }
  EXPECT_TRUE(ButtonAt(std::string(kChooser) + "Play")->IsInteractable());
}

// Each kind opens at its own counter on the map; one short of it, it stays shut.
TEST_F(LevelSelection, MissionKindsOpenAtTheirCounters) {
  struct Case {
    const char* kind;
    // A pointer to the SaveManager setter, called with the map and the counter, lets one loop
    // cover all three kinds.
    void (SaveManager::*set)(int, int);
    int counter;
    bool open;
    const char* picture;
  };
  const Case cases[] = {
      {"Weapon Trial", &SaveManager::SetTrailScene, 6, true, "harrow_valley_weapon_trial"},
      {"Weapon Trial", &SaveManager::SetTrailScene, 5, false, "locked_button"},
      {"Extra Mission", &SaveManager::SetExtraScene, 4, true, "harrow_valley_extra_mission"},
      {"Extra Mission", &SaveManager::SetExtraScene, 3, false, "locked_button"},
      {"Super Zombie", &SaveManager::SetSuperZombieScene, 10, true, "harrow_valley_super_zombie"},
      {"Super Zombie", &SaveManager::SetSuperZombieScene, 9, false, "locked_button"},
  };
  // Each case sets its counter on map 0, reopens the menu and puts the counter back to 0, so one
  // kind's progress does not carry into the next case.
  for (const Case& c : cases) {
    (Save().*c.set)(0, c.counter);
    OpenLevels();
    EXPECT_EQ(Kind(c.kind)->Get<Button>()->interactable, c.open) << c.kind << " " << c.counter;
    EXPECT_EQ(PictureOf(Kind(c.kind)), std::string("sprites/catalogues/maps/") + c.picture + ".json") << c.kind;
    (Save().*c.set)(0, 0);
  }
  // The text counts down from 6: a counter of 5 leaves 1, and at 6 the line is empty.
  Save().SetTrailScene(0, 5);
  OpenLevels();
  EXPECT_EQ(TextAt(std::string(kBrowser) + "Trial Counter"), "Level Will Unlock After playing 1 Mission");
  Save().SetTrailScene(0, 6);
  OpenLevels();
  EXPECT_EQ(TextAt(std::string(kBrowser) + "Trial Counter"), "");
}

// The overlay reads unlockedMap as a plain number; the arrows stop at the ends.
TEST_F(LevelSelection, TheBrowserWalksTheMapsWithTheLockOverlayAndArrows) {
  OpenLevels();
  EXPECT_FALSE(At(std::string(kBrowser) + "Previous")->activeSelf());
  // Indexed by map: only the third shows the lock overlay.
  const bool lockShown[] = {false, false, true};
  for (int map = 0; map < 3; ++map) {
    if (map > 0) Press(std::string(kBrowser) + "Next");
    EXPECT_EQ(At(std::string(kBrowser) + "Lock")->activeSelf(), lockShown[map]) << map;
  }
  EXPECT_EQ(TextAt(std::string(kBrowser) + "Map Title"), "Cinder Refinery");
  EXPECT_FALSE(At(std::string(kBrowser) + "Next")->activeSelf());
  // The Next button is hidden on the last map, so the method is called directly to check that the
  // index itself stops at 2.
  Menu().NextMap();
  EXPECT_EQ(Menu().levelManager.currentMap, 2);
  EXPECT_EQ(TextAt(std::string(kBrowser) + "Level Info"), "");
  EXPECT_EQ(TextAt(std::string(kBrowser) + "Level Counter"), "1 / 6");
  while (Menu().levelManager.currentMap > 0) Press(std::string(kBrowser) + "Previous");
  EXPECT_FALSE(At(std::string(kBrowser) + "Previous")->activeSelf());
  // The same check at the other end: the index must not go below 0.
  Menu().PreviousMap();
  EXPECT_EQ(Menu().levelManager.currentMap, 0);
}

TEST_F(LevelSelection, SelectingALevelMovesTheHighlightAndStoresIt) {
  Save().UnlockedMapLevel(0, 3);
  Save().state.selectedLevel = 0;
  OpenLevels();
  Press(std::string(kChooser) + "Map Panel/Map Buttons/Map 0");
  // The page opens on the highest unlocked level, 3, even though the record holds selectedLevel 0.
  EXPECT_EQ(At(LevelButton(0, 3))->transform().LocalScale(), glm::vec3(1.125f));
  Press(LevelButton(0, 2));
  // Level 3 had the highlight and level 0 was the stored selection; both must be back to plain
  // size and white.
  for (int level : {0, 3}) {
    EXPECT_EQ(At(LevelButton(0, level))->transform().LocalScale(), glm::vec3(1.0f)) << level;
    EXPECT_EQ(At(LevelButton(0, level))->Get<Image>()->color, glm::vec4(1.0f)) << level;
  }
  EXPECT_EQ(At(LevelButton(0, 2))->transform().LocalScale(), glm::vec3(1.125f));
  EXPECT_EQ(At(LevelButton(0, 2))->Get<Image>()->color, kChosenLevel);
  EXPECT_EQ(Menu().levelManager.currentLevel, 2);
  // Reads the record back from storage, so the next check passes only if the press saved the
  // choice and did not just change it in memory.
  SaveManager::Instance().Load();
  EXPECT_EQ(Save().state.selectedLevel, 2);

  // A stored selection past this map's buttons (left from a longer map) is skipped.
  Save().state.selectedLevel = 40;
  Press(LevelButton(0, 1));
  EXPECT_EQ(Save().state.selectedLevel, 1);
}

// Reopening the level menu in map-panel mode goes straight to the last map's panel until
// the player goes back to the map panel.
TEST_F(LevelSelection, TheLevelMenuReopensOnTheMapPanelOnlyAfterBackToMaps) {
  OpenLevels();
  Press(std::string(kChooser) + "Map Panel/Map Buttons/Map 0");
  Press("Pages/Levels/Back");
  Press("Pages/Home/Play");
  EXPECT_TRUE(At(std::string(kChooser) + "Level Panel 0")->activeSelf());
  EXPECT_FALSE(At(std::string(kChooser) + "Map Panel")->activeSelf());
  // The panel's own Maps button leads back to the map panel, which hides Play again until a map is
  // chosen.
  Press(std::string(kChooser) + "Level Panel 0/Maps");
  EXPECT_TRUE(At(std::string(kChooser) + "Map Panel")->activeSelf());
  EXPECT_FALSE(At(std::string(kChooser) + "Level Panel 0")->activeSelf());
  EXPECT_FALSE(At(std::string(kChooser) + "Play")->activeSelf());
  EXPECT_FALSE(Save().state.isMapSelectedFirstTime);
}

TEST_F(LevelSelection, TheTrialWeaponIsDrawnOnTheFirstChoiceAndThenOnlyAfterACompletedTrial) {
  // Six is the counter at which the weapon trial opens; below it the button could not be used.
  Save().SetTrailScene(0, 6);
  OpenLevels();
  // A fixed seed makes the draw repeatable, though the test asks only that some weapon was drawn.
  platform::DefaultRandom().Seed(7);
  // No draw gives -1, so a value of 0 or more afterwards proves that one took place.
  Save().state.trailMissionSelectedWeapon = -1;
  Press(std::string(kBrowser) + "Weapon Trial");
  // A reference to the live state, so the checks below see later changes without fetching it
  // again.
  const SaveState& record = Save().state;
  EXPECT_GE(record.trailMissionSelectedWeapon, 0);
  EXPECT_FALSE(record.isFirstTimeTrialMission);
  EXPECT_TRUE(record.isTrailMissionSelected);
  // Choosing one kind must clear the flags of the other three.
  EXPECT_FALSE(record.isCompainMissionSelected || record.isExtraMissionSelected || record.isSuperZombieMissionSelected);
  EXPECT_EQ(TextAt(std::string(kBrowser) + "Level Info"), "");

  // Reset to -1 to expose a second draw. No trial has been completed yet, so the next press must
  // leave it alone.
  Save().state.trailMissionSelectedWeapon = -1;
  Press(std::string(kBrowser) + "Weapon Trial");
  EXPECT_EQ(record.trailMissionSelectedWeapon, -1);
  // A completed trial allows one more draw on the next press.
  Save().state.isTrailMissionCompleted = true;
  Press(std::string(kBrowser) + "Weapon Trial");
  EXPECT_GE(record.trailMissionSelectedWeapon, 0);

  Press(std::string(kBrowser) + "Campaign");
  EXPECT_TRUE(record.isCompainMissionSelected);
  EXPECT_FALSE(record.isTrailMissionSelected);
  EXPECT_NE(TextAt(std::string(kBrowser) + "Level Info"), "");
}

// A stored level past the map's last (a foreign or edited record) is read as the last
// level and said once in the log; the stored value itself is left alone.
TEST_F(LevelSelection, AStoredLevelOutsideTheMapIsReadAsItsLastAndLeftStored) {
  // Map 0 has levels 0 to 5, so 99 is read as 5, which the counter shows as 6 of 6.
  Save().UnlockedMapLevel(0, 99);
  OpenLevels();
  EXPECT_EQ(TextAt(std::string(kBrowser) + "Level Counter"), "6 / 6");
  Press(std::string(kChooser) + "Map Panel/Map Buttons/Map 0");
  EXPECT_TRUE(ButtonAt(LevelButton(0, 5))->interactable);
  EXPECT_EQ(Menu().levelManager.currentLevel, 5);
  EXPECT_TRUE(Logged("the stored unlocked level 99 is read as 5"));
  // Only the reading is limited; opening the page and choosing the map must not write the 5 back.
  EXPECT_EQ(Save().GetUnlockedMapCurrentLevel(0), 99);
}

}  // namespace
