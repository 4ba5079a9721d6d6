/*
 * Runs the tutorial in a live engine and checks its two halves: the markers over enemy characters
 * and the panels that show one at a time. The marker tests build a scene from JSON, step one frame
 * and look for marker entities by name. The panel tests load the shipped tutorial prefab, name the
 * entity it waits for, and then drive it with engine steps, a button click and the time scale. The
 * panel fixture derives from the marker fixture, so both use the same one-time type registration.
 */
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Entity.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/characters/CharacterTypes.h"
#include "game/frontend/FrontendFixture.h"
#include "game/frontend/tutorial/TutorialManager.h"
#include "game/frontend/tutorial/TutorialPanels.h"
#include "game/frontend/tutorial/TutorialTypes.h"

namespace {

// Three enemies among two humans, and the tutorial with the shipped marker.
Json Characters() {
  // Child order matters here: the tests below reach the tutorial as child 5 and the enemies as
  // children 1, 2 and 4. The enemies leave out isEnemy, so they also check that a character counts
  // as one by default.
  return Json::parse(R"({"name": "Characters", "children": [
    {"name": "Farmer", "position": [0, 0, 0], "components": [{"type": "NPCAI", "isEnemy": false}]},
    {"name": "Walker", "position": [10, 0, 4], "components": [{"type": "NPCAI"}]},
    {"name": "Wolf", "position": [-6, 1, 12], "components": [{"type": "NPCAI"}]},
    {"name": "Townswoman", "position": [3, 0, -2], "components": [{"type": "NPCAI", "isEnemy": false}]},
    {"name": "Crawler", "position": [20, 0.5, -8], "components": [{"type": "NPCAI"}]},
    {"name": "Tutorial", "components": [
      {"type": "TutorialManager", "tutorial": {"indicator": "prefabs/frontend/tutorial_marker.json"}}]}]})");
}

class TutorialMarkers : public FrontendFixture {
 protected:
  TutorialMarkers() {
    // A function-local static is initialized once per process, so the types are registered by the
    // first fixture built and not again for later tests.
    static const bool registered = [] {
      RegisterCharacterTypes();
      RegisterTutorialTypes();
      return true;
    }();
    (void)registered;
  }
  // Places the characters and runs the first frame.
  Entity* Place(const Json& characters) {
    Prefab prefab;
    prefab.root = characters;
    Entity* root = Instantiate(prefab);
    engine.Step(1.0f / 60.0f, false);
    return root;
  }
  static std::vector<Entity*> MarkersOf(const Entity& character) {
    std::vector<Entity*> markers;
    // Looks at direct children only, so a marker has to be parented to its character to be found.
    for (Entity* child : character.children()) {
      if (child->name == "Tutorial Marker") markers.push_back(child);
    }
    return markers;
  }
  static int AllMarkers() {
    int count = 0;
    ForEachLoadedEntity([&](Entity& e) { count += e.name == "Tutorial Marker"; });
    return count;
  }
};

TEST_F(TutorialMarkers, EveryEnemyGetsOneMarkerFiveUnitsAboveItThatMovesWithIt) {
  Entity* root = Place(Characters());
  for (const char* human : {"Farmer", "Townswoman"}) EXPECT_TRUE(MarkersOf(*root->FindChild(human)).empty()) << human;
  for (const char* enemy : {"Walker", "Wolf", "Crawler"}) {
    Entity* character = root->FindChild(enemy);
    const auto markers = MarkersOf(*character);
    ASSERT_EQ(markers.size(), 1u) << enemy;
    // Taken before the character moves. Wolf at (-6, 1, 12) expects its marker at (-6, 6, 12),
    // then at (-4, 6, 12).
    const glm::vec3 above = character->transform().Position() + glm::vec3(0, 5, 0);
    EXPECT_LT(glm::distance2(markers[0]->transform().Position(), above), 1e-6f) << enemy;
    character->transform().SetPosition(character->transform().Position() + glm::vec3(2, 0, 0));
    // No engine step runs after the move, so the marker has to follow through its parent's
    // transform and not through a per-frame update.
    EXPECT_LT(glm::distance2(markers[0]->transform().Position(), above + glm::vec3(2, 0, 0)), 1e-6f) << enemy;
  }
  // The total rules out stray markers that are not children of the three enemies.
  EXPECT_EQ(AllMarkers(), 3);
  // The manager lists humans too; only the markers are limited to enemies.
  EXPECT_EQ(FindObjectOfType<TutorialManager>()->tutorial().npcs().size(), 5u);
}

TEST_F(TutorialMarkers, NoIndicatorOrNoEnemyMeansNoMarker) {
  Json noIndicator = Characters();
  noIndicator["children"][5]["components"][0]["tutorial"].erase("indicator");
  Destroy(Place(noIndicator));
  EXPECT_EQ(AllMarkers(), 0);

  Json onlyHumans = Characters();
  // Erases from the highest index down. Removing 1 first would shift Wolf to 1 and leave
  // Townswoman at 2.
  for (int enemy : {4, 2, 1}) onlyHumans["children"].erase(enemy);
  Place(onlyHumans);
  EXPECT_EQ(AllMarkers(), 0);
}

}  // namespace

namespace {

class TutorialSteps : public TutorialMarkers {
 protected:
  TutorialPanels& Open(std::string showWhenActive) {
    Entity* tutorial = Instantiate(*Assets::Load<Prefab>("prefabs/frontend/tutorial.json"));
    auto* panels = tutorial->Get<TutorialPanels>();
    panels->showWhenActive = std::move(showWhenActive);
    return *panels;
  }
  static int Shown(const TutorialPanels& panels) {
    // Stays -1 when no panel is active. It reads activeSelf, so a disabled canvas does not change
    // the answer.
    int shown = -1;
    for (size_t i = 0; i < panels.panels.size(); ++i) {
      if (panels.panels[i]->activeSelf()) shown = static_cast<int>(i);
    }
    return shown;
  }
  void StepSeconds(float seconds) {
    // Rounds up to whole steps: 0.25 seconds takes three steps, 0.3 seconds of engine time.
    for (float t = 0; t < seconds; t += 0.1f) engine.Step(0.1f, false);
  }
};

TEST_F(TutorialSteps, PanelsShowOneAtATimeOnceTheControlsAreUpAndMoveOnByButtonOrTime) {
  TutorialPanels& panels = Open("Game Play");
  engine.Step(1.0f / 60.0f, false);
  EXPECT_EQ(Shown(panels), -1);
  CreateEntity("Game Play");
  engine.Step(1.0f / 60.0f, false);
  EXPECT_EQ(Shown(panels), 0);
  panels.panels[0]->FindChild("Box")->FindChild("OK Button")->Get<Button>()->onClick.Invoke();
  EXPECT_EQ(Shown(panels), 1);
  // The extra 0.2 seconds carries the clock past the limit despite rounding, without using up the
  // next panel's time.
  StepSeconds(panels.secondsPerPanel + 0.2f);
  EXPECT_EQ(Shown(panels), 2);
  panels.Close();
  EXPECT_EQ(Shown(panels), -1);
  // A closed tutorial rests one past the last panel index.
  EXPECT_EQ(panels.currentPanel(), static_cast<int>(panels.panels.size()));
}

// The bullet camera's flight takes the controls off screen while time still runs.
TEST_F(TutorialSteps, PanelsHideAndWaitWhileTheControlsAreOffScreen) {
  TutorialPanels& panels = Open("Game Play");
  Entity* controls = CreateEntity("Game Play");
  engine.Step(1.0f / 60.0f, false);
  ASSERT_EQ(Shown(panels), 0);
  controls->SetActive(false);
  // Twice a panel's time: a timer still running would have left panel 0.
  StepSeconds(panels.secondsPerPanel * 2);
  EXPECT_FALSE(panels.canvas->enabled());
  EXPECT_EQ(Shown(panels), 0);
  controls->SetActive(true);
  engine.Step(1.0f / 60.0f, false);
  EXPECT_TRUE(panels.canvas->enabled());
  EXPECT_EQ(Shown(panels), 0);
}

// Under the pause and mission panels game time stands still, and so does the tutorial.
TEST_F(TutorialSteps, PanelsHideAndWaitWhileTimeStandsStill) {
  TutorialPanels& panels = Open("");
  engine.Step(1.0f / 60.0f, false);
  ASSERT_EQ(Shown(panels), 0);
  // Frames still step, but scaled time no longer advances.
  Time::SetTimeScale(0.0f);
  StepSeconds(panels.secondsPerPanel * 2);
  EXPECT_FALSE(panels.canvas->enabled());
  EXPECT_EQ(Shown(panels), 0);
  Time::SetTimeScale(1.0f);
  engine.Step(1.0f / 60.0f, false);
  EXPECT_TRUE(panels.canvas->enabled());
  EXPECT_EQ(Shown(panels), 0);
}

}  // namespace
