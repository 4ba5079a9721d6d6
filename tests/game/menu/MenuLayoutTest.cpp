#include <gtest/gtest.h>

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
};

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
