#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/InjectedPlayer.h"
#include "engine/core/Routine.h"

class Entity;

// A control of the menu as the autoplay looks for it: by a path of entity names, from the
// first entity of the first name ("Menu Canvas/Pages/Home/Play", "Map Buttons/Map 1"), or
// by the operation its click calls in the scene ("StoreMenu"), whichever is shown first.
struct MenuControl {
  std::vector<std::string> paths;
  std::vector<std::string> operations;
  std::string Describe() const;
};
MenuControl AtPath(std::string path);
MenuControl Calling(std::string operation);

// The entity at a path of names from the first entity (in creation order) of the path's
// first name that has it; null when none.
Entity* FindByPath(std::string_view path);
// The control when it is on screen and can be pressed; null otherwise.
Entity* FindShown(const MenuControl& control);
// Whether the menu is up: a button of its home page (Play, the level page, the store) can be pressed.
bool MenuIsUp();
// Where the menu's buttons are, rounded to whole pixels: the same value two frames running
// means nothing slides.
double ButtonLayoutPrint();

// The autoplay's hands on the menu, as routines resumed once a frame: each waits for what
// it needs within a frame budget, so a missing or dead button costs a log line, never a
// hang. Await them into a local (`const bool pressed = co_await ...;`), never inside an `if`
// condition or a `co_return`: GCC 12 frees the awaited routine there while it still runs.
class MenuHands {
 public:
  static constexpr int kFramesToShow = 240;  // a page slide or a scene start takes far less
  static constexpr int kFramesToSettle = 120;

  MenuHands(InjectedPlayer& hands, std::function<void(const std::string&)> log) : hands_(hands), log_(std::move(log)) {}

  // Waits for the control to be on screen and at rest, then taps its middle. False, with
  // one log line, when it does not show within the budget.
  BasicRoutine<bool> Press(MenuControl control, int frameBudget = kFramesToShow);
  // Presses the control when it shows within the budget; false, quietly, when it does not.
  BasicRoutine<bool> PressIfShown(MenuControl control, int frameBudget);
  // Taps a key (the back key is Escape) and lets the frame that sees it pass.
  Routine Tap(KeyCode key);
  // Waits until the menu's buttons stop moving (a page slide has ended) or the budget runs out.
  Routine Settle(int frameBudget = kFramesToSettle);
  // Waits until the condition holds; false when the budget runs out first. Frames while a
  // scene loads in the background do not count (a slow machine takes longer), and a budget
  // lasts at least kShortestWait of wall time: small frames on a fast machine run through
  // their count before an ad's close delay or countdown, which run on the wall clock, ends.
  static constexpr std::chrono::seconds kShortestWait{10};
  BasicRoutine<bool> WaitFor(std::function<bool()> condition, int frameBudget);
  void Log(const std::string& line) const { log_(line); }

 private:
  BasicRoutine<bool> PressWithin(MenuControl control, int frameBudget, bool quiet);

  InjectedPlayer& hands_;
  std::function<void(const std::string&)> log_;
};
