#pragma once

#include <functional>
#include <string>

#include "app/AdWatcher.h"
#include "app/CommandLine.h"
#include "app/InjectedPlayer.h"
#include "app/LoadWait.h"
#include "app/LookSteering.h"
#include "app/MenuAutoplay.h"
#include "app/MissionLine.h"
#include "app/MissionView.h"
#include "app/MomentPictures.h"
#include "engine/core/Ref.h"

class Display;

// The built-in mission player. Each frame, before the engine steps, it looks at the
// mission as a person sees it and acts only through the input a person's keys, mouse and
// on-screen controls make: it skips the opening, turns toward its target, zooms, fires,
// reloads and rides out the bullet camera; at the end it prints the mission line and
// presses Main Menu. On the menu (MenuAutoplay) it visits the store and starts the next
// mission.
class MissionAutoplay {
 public:
  struct Settings {
    CommandLine::AutoplayGoal goal = CommandLine::AutoplayGoal::Win;
    int missions = 1;                               // missions to play before the run ends
    std::string picturesFolder{};                   // empty: no pictures
    float longestMission = 900.0f;                  // game seconds before a mission is given up as unfinished
    std::function<void(const std::string&)> print;  // where the mission lines go
  };
  explicit MissionAutoplay(Settings settings);

  void BeforeFrame();
  void AfterStep(const Display& display) { pictures_.WriteDue(display); }
  bool finished() const { return finished_; }
  // True when every mission played came to an end (completed or failed).
  bool allEnded() const { return allEnded_; }
  const MissionOutcome& lastOutcome() const { return outcome_; }

 private:
  enum class Phase { OutsideMission, Opening, Playing, Ending, Leaving };

  void Begin(const MissionView& view);
  void Opening(const MissionView& view);
  void Playing(const MissionView& view);
  void Ending(const MissionView& view);
  void Leaving(const MissionView& view);
  void OutsideMission();
  // Between the menu and a mission while the next scene loads: nothing to press, no frame counted.
  bool BetweenScenes();

  void Win(const MissionView& view);
  void ShootHuman(const MissionView& view);
  // Turns toward the target and fires when the rifle's ray is on it.
  void Engage(const MissionView& view, const MissionView::Character& target, bool wantEnemy);
  const MissionView::Character* NearestEnemy(const MissionView& view);
  void ShowTheRadarAndThePause();
  void Finish(const MissionView& view);
  void Zoom(const MissionView& view, bool on);

  // The store line, as printed on the menu, with the ads met since the mission line.
  void PrintFromMenu(const std::string& line);
  // On a completion panel that offers the double-cash video: whether it was taken.
  bool TookTheVideoOffer();

  Settings settings_;
  InjectedPlayer hands_;
  LookSteering steering_;
  MomentPictures pictures_;
  AdWatcher ads_;
  MenuAutoplay menu_;
  LoadWait loadWait_;
  bool offerConsidered_ = false;
  bool onMenu_ = false;  // a stay on the menu has begun
  Phase phase_ = Phase::OutsideMission;
  MissionOutcome outcome_;
  float startTime_ = 0.0f;
  int startCash_ = 0;
  int startGold_ = 0;
  int zombiesAtStart_ = 0;
  int framesInPhase_ = 0;
  int framesInMission_ = 0;
  int shots_ = 0;
  int lastShotsFired_ = -1;
  int framesSinceTrigger_ = 0;
  int framesOnTarget_ = 0;
  int framesReadyOnBody_ = 0;
  int framesSinceSwitch_ = 0;
  int framesSinceZoomPress_ = 0;
  Ref<Entity> target_;
  // Pictures of this mission.
  bool tookGameplay_ = false;
  bool tookScoped_ = false;
  int framesOfBulletCamera_ = 0;
  int extrasStep_ = 0;
  int framesInExtras_ = 0;
  bool panelPictured_ = false;
  int played_ = 0;
  bool finished_ = false;
  bool allEnded_ = true;
};
