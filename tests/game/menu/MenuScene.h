#pragma once

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/FrontendFixture.h"
#include "game/menu/MenuManager.h"

// The shipped menu scene, opened on a fresh record after whatever progress a test sets
// up: buttons are pressed by their entity paths under the menu canvas, as a player's
// click would.
class MenuScene : public FrontendFixture {
 protected:
  static constexpr int kMenuScene = 1;
  static constexpr const char* kLevels = "Pages/Levels/";
  static constexpr const char* kChooser = "Pages/Levels/Chooser/";
  static constexpr const char* kBrowser = "Pages/Levels/Browser/";

  void OpenMenu() {
    ASSERT_TRUE(SceneManager::LoadScene(kMenuScene));
    Step();
  }
  void Step() { engine.Step(1.0f / 60.0f, false); }

  Entity* At(const std::string& path) {
    Entity* canvas = FindEntity("Menu Canvas");
    return canvas ? canvas->FindChild(path) : nullptr;
  }
  Button* ButtonAt(const std::string& path) {
    Entity* e = At(path);
    return e ? e->Get<Button>() : nullptr;
  }
  std::string TextAt(const std::string& path) {
    Entity* e = At(path);
    return e && e->Get<Text>() ? e->Get<Text>()->text : "<none>";
  }
  // A click as the button takes it: only while its entity is shown and it is interactable.
  void Press(const std::string& path) {
    Button* b = ButtonAt(path);
    ASSERT_NE(b, nullptr) << path;
    ASSERT_TRUE(b->entity().activeInHierarchy() && b->IsInteractable()) << path << " cannot be pressed";
    b->onClick.Invoke();
  }
  std::string LevelButton(int map, int level) {
    return std::string(kChooser) + "Level Panel " + std::to_string(map) + "/Level Buttons/Level " +
           std::to_string(level);
  }
  MenuManager& Menu() { return *FindObjectOfType<MenuManager>(); }
};
