/*
 * Finds menu buttons by entity path or by the operation their click calls, and presses them in
 * coroutines that give up once a budget is spent. FindShown tries a control's paths first, then
 * its operations, and accepts only a button that a finger could reach. PressWithin looks the
 * button up afresh each frame, waits until it rests, then taps it through hands_. Settle and
 * WaitFor use the same frame-by-frame waiting for the whole layout and for a condition.
 */
#include "app/MenuHands.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/LoadWait.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int kStillFrames = 2;  // frames a control stays put before it counts as at rest

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
  return text;
}

glm::vec2 MiddleOf(const Entity& entity) {
  const RectTransform* rect = entity.Get<RectTransform>();
  return rect ? rect->screenRect().center() : glm::vec2(0.0f);
}

// Shown, pressable, and what a finger at its middle would touch (nothing covers it).
bool Pressable(const Button& button) {
  if (!OnScreen(button) || !button.IsInteractable()) return false;
  // Without an event system there is nothing to ask what lies on top, so no button counts as
  // pressable.
  const EventSystem* events = Engine::Current().FindSystem<EventSystem>();
  return events && events->ElementAt(MiddleOf(button.entity())) == &button.entity();
}

// The pressable button whose click calls `operation`; of several, the one that does least
// besides (a tab that also closes panels gives way to the plain button).
Entity* ButtonCalling(std::string_view operation) {
  Entity* found = nullptr;
  size_t fewest = 0;
  for (Button* button : FindObjectsOfType<Button>()) {
    const auto& listeners = button->onClick.listeners;
    const bool calls = std::any_of(listeners.begin(), listeners.end(),
                                   [&](const SceneListener& l) { return l.operation == operation; });
    // Fewest listeners wins, and the first found wins a tie. The reach test comes last, so it runs
    // only for a button that would be taken.
    if (calls && (!found || listeners.size() < fewest) && Pressable(*button)) {
      found = &button->entity();
      fewest = listeners.size();
    }
  }
  return found;
}

}  // namespace

// Folds the buttons' rounded corners into one number, weighted by their place in the search, to
// compare between frames. A single button at (10, 20) gives 79210, and at (11, 20) it gives 87129.
// Movement that rounds away does not show.
double ButtonLayoutPrint() {
  double print = 0.0;
  int index = 0;
  for (const Button* button : FindObjectsOfType<Button>()) {
    const RectTransform* rect = button->entity().Get<RectTransform>();
    if (!rect) continue;
    const glm::vec2 at = glm::round(rect->screenRect().min);
    print += (++index) * (at.x * 7919.0 + at.y);
  }
  return print;
}

std::string MenuControl::Describe() const {
  std::string text = Joined(paths, " or ");
  if (!operations.empty()) text += (text.empty() ? "" : " or ") + ("the button calling " + Joined(operations, " or "));
  return text;
}

MenuControl AtPath(std::string path) { return MenuControl{.paths = {std::move(path)}, .operations = {}}; }
MenuControl Calling(std::string operation) { return MenuControl{.paths = {}, .operations = {std::move(operation)}}; }

Entity* FindByPath(std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  Entity* found = nullptr;
  ForEachLoadedEntity([&](Entity& entity) {
    // An entity with the right name but without the wanted child leaves found null, so the search
    // goes on to the next one of that name.
    if (found || entity.name != first) return;
    found = slash == std::string_view::npos ? &entity : entity.FindChild(path.substr(slash + 1));
  });
  return found;
}

Entity* FindShown(const MenuControl& control) {
  for (const std::string& path : control.paths) {
    Entity* entity = FindByPath(path);
    const Button* button = entity ? entity->Get<Button>() : nullptr;
    if (button && Pressable(*button)) return entity;
  }
  for (const std::string& operation : control.operations) {
    if (Entity* entity = ButtonCalling(operation)) return entity;
  }
  return nullptr;
}

bool MenuIsUp() {
  return FindShown(Calling("Play")) || FindShown(Calling("StoreMenu")) || FindShown(Calling("LevelsMenu"));
}

BasicRoutine<bool> MenuHands::Press(MenuControl control, int frameBudget) {
  return PressWithin(std::move(control), frameBudget, false);
}

BasicRoutine<bool> MenuHands::PressIfShown(MenuControl control, int frameBudget) {
  return PressWithin(std::move(control), frameBudget, true);
}

BasicRoutine<bool> MenuHands::PressWithin(MenuControl control, int frameBudget, bool quiet) {
  // Lies outside the window, so the first sighting of a button never counts as standing still.
  glm::vec2 lastMiddle(-1.0f);
  int still = 0;
  for (int frame = 0; frame < frameBudget; ++frame) {
    if (const Entity* entity = FindShown(control)) {
      const glm::vec2 middle = MiddleOf(*entity);
      // Counts frames in a row in which the middle moved by less than half a unit on both axes. A
      // button at rest from the start reaches 2 on the third frame, so a budget below 3 cannot
      // press anything.
      still = glm::all(glm::lessThan(glm::abs(middle - lastMiddle), glm::vec2(0.5f))) ? still + 1 : 0;
      lastMiddle = middle;
      // The hands can refuse, for instance while an earlier tap is still held; the loop then tries
      // again on the next frame.
      if (still >= kStillFrames && hands_.Press(*entity)) {
        co_await NextFrame{};  // the release: the click lands on this frame
        co_await NextFrame{};
        co_return true;
      }
    } else {
      still = 0;
    }
    co_await NextFrame{};
  }
  if (!quiet) log_("autoplay: " + control.Describe() + " is not on screen or cannot be pressed; going on without it");
  co_return false;
}

Routine MenuHands::Tap(KeyCode key) {
  hands_.TapKey(key);
  // BeginFrame sends the release on the next frame, and the second wait lets that frame pass
  // before the caller goes on.
  co_await NextFrame{};
  co_await NextFrame{};
}

Routine MenuHands::Settle(int frameBudget) {
  double last = ButtonLayoutPrint();
  int still = 0;
  for (int frame = 0; frame < frameBudget && still < kStillFrames; ++frame) {
    co_await NextFrame{};
    const double now = ButtonLayoutPrint();
    // Comparing doubles exactly works here because the print is made of whole numbers. Running out
    // of budget ends the wait just as quietly as coming to rest.
    still = now == last ? still + 1 : 0;
    last = now;
  }
}

BasicRoutine<bool> MenuHands::WaitFor(std::function<bool()> condition, int frameBudget) {
  LoadWait loadWait;
  const auto start = std::chrono::steady_clock::now();
  const auto inTime = [&] { return std::chrono::steady_clock::now() - start < kShortestWait; };
  // Both limits must be spent before giving up, so a machine that races through its frames still
  // waits for kShortestWait.
  for (int frame = 0; frame < frameBudget || inTime();) {
    if (condition()) co_return true;
    if (!loadWait.Holds()) ++frame;
    co_await NextFrame{};
  }
  // One last look, as the condition may have come true during the final wait.
  co_return condition();
}
