#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Helper.h"
#include "game/core/SaveManager.h"
#include "game/economy/store/StoreManager.h"
#include "game/frontend/FrontendFixture.h"

// The shipped menu scene on a fresh store, opened on a record the test prepares; buttons
// are pressed through the listeners the scene gives them.
class StoreFixture : public FrontendFixture {
 protected:
  static constexpr int kMenuScene = 1;

  // Writes the record as `prepare` leaves it, then opens the menu on it.
  void OpenMenu(const std::function<void(SaveState&)>& prepare = [](SaveState&) {}) {
    prepare(SaveManager::Instance().state);
    SaveManager::Instance().Save();
    ASSERT_TRUE(SceneManager::LoadScene(kMenuScene));
    Frames(2);
    store = FindObjectOfType<StoreManager>();
    ASSERT_NE(store, nullptr);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(1.0f / 60.0f, false);
  }

  // An entity of the menu canvas by its path below it ("Pages/Store/Tabs/Rifles").
  static Entity* Find(const std::string& path) {
    Entity* canvas = FindEntity("Menu Canvas");
    return canvas ? canvas->FindChild(path) : nullptr;
  }
  static std::string StorePath(const std::string& path) { return "Pages/Store/" + path; }
  // Presses a button as a click does: only one that is on screen.
  static bool Press(const std::string& path) {
    Entity* entity = Find(path);
    Button* button = entity ? entity->Get<Button>() : nullptr;
    if (!button || !entity->activeInHierarchy() || !button->interactable) return false;
    button->onClick.Invoke();
    return true;
  }
  static bool PressInStore(const std::string& path) { return Press(StorePath(path)); }
  static bool Shown(const std::string& path) {
    Entity* entity = Find(path);
    return entity && entity->activeInHierarchy();
  }
  static std::string TextAt(const std::string& path) {
    Entity* entity = Find(path);
    Text* text = entity ? entity->Get<Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
  }

  static SaveState& Record() { return SaveManager::Instance().state; }
  static SaveState Stored() { return *Helper::Deserialize<SaveState>(PlayerPrefs::GetString("save")); }

  StoreManager* store = nullptr;
};
