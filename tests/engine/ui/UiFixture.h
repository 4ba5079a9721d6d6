#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

// Records the pointer events an element receives.
class PointerProbe : public Component {
 public:
  std::vector<std::string>* journal = nullptr;
  void OnPointerDown(const PointerEventData&) override { Note("down"); }
  void OnPointerUp(const PointerEventData&) override { Note("up"); }
  void OnPointerClick(const PointerEventData&) override { Note("click"); }

 private:
  void Note(const std::string& what) { journal->push_back(entity().name + "." + what); }
};

// An engine with the UI registered, a headless screen of a chosen size and
// helpers that build elements and drive the pointer through Input.
class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    RegisterUiTypes();
    SetScreen({1280, 720});
  }

  void SetScreen(glm::ivec2 size) { engine.System<RenderSystem>().SetHeadlessScreenSize(size); }

  Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    Entity* e = CreateEntity(name);
    e->Add<RectTransform>();
    auto* canvas = e->Add<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
  }

  // An element with its pivot at its centre: `center` from the parent's bottom-left anchor.
  static Entity* Element(const std::string& name, Entity* parent, glm::vec2 center, glm::vec2 size) {
    Entity* e = CreateEntity(name, parent);
    auto* rect = e->Add<RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->anchoredPosition = center;
    rect->sizeDelta = size;
    return e;
  }

  PointerProbe* Probe(Entity* e) {
    auto* probe = e->Add<PointerProbe>();
    probe->journal = &journal;
    return probe;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Step(0.016f);
  }

  void MoveTo(glm::vec2 p) {
    Input::InjectPointerMove(p);
    Step();
  }
  void Press(glm::vec2 p) {
    Input::InjectPointerMove(p);
    Input::InjectPointerButton(0, true);
    Step();
  }
  void Release(glm::vec2 p) {
    Input::InjectPointerMove(p);
    Input::InjectPointerButton(0, false);
    Step();
  }
  void Click(glm::vec2 p) {
    Press(p);
    Release(p);
  }

  Engine engine;
  std::vector<std::string> journal;
};
