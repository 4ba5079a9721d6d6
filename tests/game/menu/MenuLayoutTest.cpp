#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "MenuScene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// The menu's own pages and dialogs (the other modules' widgets sit in slots and are laid
// out by their owners).
constexpr const char* kRoots[] = {"Pages/Home", "Pages/Levels", "Exit Panel", "Video Panel/Offer",
                                  "Video Panel/Thanks", "Energy Failed", "Extra Cash"};

class MenuLayout : public MenuScene {
 protected:
  void ShowEverything() {
    Press("Pages/Home/Play");
    Press(std::string(kChooser) + "Map Panel/Map Buttons/Map 0");
    for (const char* overlay : {"Exit Panel", "Video Panel", "Video Panel/Thanks", "Energy Failed", "Extra Cash"}) {
      At(overlay)->SetActive(true);
    }
    Step();
  }
  // Texts under `root` (slots left out) whose wrapped lines are taller than their box.
  void CollectOverflows(Entity* e, const std::string& path, std::vector<std::string>& out) {
    if (!e->activeInHierarchy() || e->name.ends_with(" Slot")) return;
    if (auto* text = e->Get<Text>(); text && !text->text.empty()) {
      const glm::vec2 box = e->Get<RectTransform>()->localRect().size();
      if (text->PreferredHeight() > box.y + 0.5f) out.push_back(path + " \"" + text->text + "\"");
    }
    for (Entity* child : e->children()) CollectOverflows(child, path + "/" + child->name, out);
  }
  // Whether the element lies inside the canvas, in canvas units.
  bool Inside(Entity* e, const UiRect& canvas) {
    const UiRect r = e->Get<RectTransform>()->canvasRect();
    return r.min.x >= canvas.min.x - 0.5f && r.min.y >= canvas.min.y - 0.5f && r.max.x <= canvas.max.x + 0.5f &&
           r.max.y <= canvas.max.y + 0.5f;
  }

  // The shown buttons under these roots, by path.
  std::vector<std::pair<std::string, UiRect>> Buttons(std::initializer_list<const char*> roots) {
    std::vector<std::pair<std::string, UiRect>> found;
    std::function<void(Entity*, const std::string&)> collect = [&](Entity* e, const std::string& path) {
      if (!e->activeInHierarchy()) return;
      if (e->Get<Button>()) found.emplace_back(path, e->Get<RectTransform>()->canvasRect());
      for (Entity* child : e->children()) collect(child, path + "/" + child->name);
    };
    for (const char* root : roots) collect(At(root), root);
    return found;
  }
  // Pairs of those buttons that overlap (a button inside another's entity excepted).
  std::vector<std::string> Overlaps(const std::vector<std::pair<std::string, UiRect>>& buttons) {
    std::vector<std::string> out;
    for (size_t i = 0; i < buttons.size(); ++i) {
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const auto& [a, ra] = buttons[i];
        const auto& [b, rb] = buttons[j];
        if (b.starts_with(a + "/") || a.starts_with(b + "/")) continue;
        const UiRect both = ra.Intersect(rb);
        if (both.width() > 0.5f && both.height() > 0.5f) out.push_back(a + " and " + b);
      }
    }
    return out;
  }
};

// The buttons of Home and of the store's top row and the cash and gold bar over both never sit
// on one another at any window shape.
TEST_F(MenuLayout, NoTwoButtonsOfAPageOverlapAtAnySize) {
  for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{1024, 768}, glm::ivec2{720, 1280},
                                glm::ivec2{600, 1000}, glm::ivec2{1080, 2400}}) {
    engine.System<RenderSystem>().SetHeadlessScreenSize(size);
    OpenMenu();
    Step();
    // The cash and gold bar counts whole: its panel covers what lies under it.
    const auto withTheBar = [&](std::vector<std::pair<std::string, UiRect>> buttons) {
      buttons.emplace_back("Currency Slot", At("Currency Slot")->Get<RectTransform>()->canvasRect());
      return Overlaps(buttons);
    };
    std::vector<std::string> overlaps = withTheBar(Buttons({"Pages/Home"}));
    Press("Pages/Home/Store");
    for (int i = 0; i < 60; ++i) Step();  // the store page slid into view
    for (const std::string& pair : withTheBar(Buttons({"Pages/Store/Tabs", "Pages/Store/Back"}))) {
      overlaps.push_back(pair);
    }
    for (const std::string& pair : overlaps) ADD_FAILURE() << size.x << "x" << size.y << ": " << pair;
  }
}

// At each window size every text of the menu's pages fits its box, and the panels of the
// page in view stay inside the window.
TEST_F(MenuLayout, EveryTextFitsAndThePanelsStayOnScreenAtEachSize) {
  for (const glm::ivec2 size : {glm::ivec2{1280, 720}, glm::ivec2{2560, 1440}, glm::ivec2{1024, 768},
                                glm::ivec2{720, 1280}, glm::ivec2{600, 1000}, glm::ivec2{1080, 2400}}) {
    engine.System<RenderSystem>().SetHeadlessScreenSize(size);
    OpenMenu();
    const UiRect canvas = FindEntity("Menu Canvas")->Get<RectTransform>()->canvasRect();
    for (const char* element : {"Pages/Home/Play", "Pages/Home/Store", "Pages/Home/Rate Us", "Pages/Home/Privacy"}) {
      EXPECT_TRUE(Inside(At(element), canvas)) << size.x << "x" << size.y << ": " << element;
    }
    ShowEverything();
    std::vector<std::string> overflows;
    for (const char* root : kRoots) CollectOverflows(At(root), root, overflows);
    for (const std::string& text : overflows) ADD_FAILURE() << size.x << "x" << size.y << ": " << text;

    for (int i = 0; i < 60; ++i) Step();  // the level page slid into view
    for (const char* element : {"Pages/Levels/Back", "Pages/Levels/Browser", "Pages/Levels/Chooser",
                                "Exit Panel/Panel", "Energy Failed/Panel"}) {
      EXPECT_TRUE(Inside(At(element), canvas)) << size.x << "x" << size.y << ": " << element;
    }
    const UiRect browser = At("Pages/Levels/Browser")->Get<RectTransform>()->canvasRect();
    const UiRect chooser = At("Pages/Levels/Chooser")->Get<RectTransform>()->canvasRect();
    const UiRect heading = At("Pages/Levels/Heading")->Get<RectTransform>()->canvasRect();
    EXPECT_LE(browser.Intersect(chooser).width() * browser.Intersect(chooser).height(), 0.0f)
        << size.x << "x" << size.y << ": the level page's panels overlap";
    EXPECT_LE(browser.max.y, heading.min.y + 0.5f) << size.x << "x" << size.y << ": the browser covers the heading";
  }
}

}  // namespace
