#pragma once

#include <functional>
#include <string>

#include "app/MenuHands.h"
#include "app/MissionLine.h"
#include "app/StoreVisit.h"

// The autoplay player on the menu between missions: back from a mission it visits the
// store (when the menu has one), then picks the next unlocked level and presses Play: the
// map of the last mission (the next map once its last level is won), its highest unlocked
// level. It uses the menu's own buttons only, through the hands a person's mouse gives.
class MenuAutoplay {
 public:
  static constexpr int kFramesToReachTheMenu = 3000;  // a start-up or a mission's way back

  MenuAutoplay(InjectedPlayer& hands, std::function<void(const std::string&)> print);

  // Starts a stay on the menu: `played` missions are behind (the last of them `last`), and
  // Play is pressed only when `startAnother` is set.
  void Begin(int played, const MissionOutcome& last, bool startAnother);
  // Resumes the stay; true once it is over (Play pressed, or nothing more to do).
  bool Tick();
  // False when the stay found no menu or no way to start the mission.
  bool succeeded() const { return succeeded_; }

 private:
  BasicRoutine<bool> Stay(int played, MissionOutcome last, bool startAnother);
  BasicRoutine<bool> ChooseLevelAndPlay(int map);

  std::function<void(const std::string&)> print_;
  MenuHands hands_;
  StoreVisit store_;
  BasicRoutine<bool> stay_;
  bool succeeded_ = true;
};
