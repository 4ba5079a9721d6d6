#include "app/MissionAutoplay.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace {

constexpr int kOpeningPictureFrame = 30;  // half a second into the flight over the level
constexpr int kSkipFrame = 32;
constexpr int kSkipRetryFrames = 20;
constexpr int kFramesBeforeBodyShots = 20;  // then a body shot will do while the head sways away
constexpr int kFramesOfRecoil = 30;
constexpr int kRapidFramesBeforeBodyShots = 4;
constexpr float kCloseCallMetres = 22.0f;  // an enemy this near its human gets the quick rifle
constexpr float kSafeMetres = 30.0f;       // and the sniper's comes back once none is this near
constexpr int kFramesBetweenSwitches = 30;
constexpr int kFramesBetweenTriggerPulls = 2;
constexpr int kFramesBetweenReloadPresses = 30;
constexpr int kFramesBetweenZoomPresses = 10;
constexpr int kFramesBetweenResumePresses = 30;
constexpr int kFramesForPanel = 600;  // how long the end panel may take to come up
constexpr int kFramesToLeave = 600;
constexpr int kFramesBetweenMenuPresses = 180;  // a load that has begun takes less
constexpr int kFramesToFindAMission = 3000;
constexpr int kBulletCameraPictureFrame = 20;
constexpr float kPictureAimDegrees = 1.0f;
constexpr float kFramesPerGameSecond = 120.0f;  // twice a headless run's, for frozen stretches

// How close an enemy is to the human nearest it: the one about to strike is the one to stop.
float ThreatDistance(const MissionView& view, const MissionView::Character& enemy) {
  float nearest = std::numeric_limits<float>::max();
  for (const auto& human : view.humans) nearest = std::min(nearest, glm::distance(enemy.position, human.position));
  return nearest;
}

const MissionView::Character* Find(const std::vector<MissionView::Character>& characters, const Entity* entity) {
  for (const auto& c : characters) {
    if (c.entity.Get() == entity) return &c;
  }
  return nullptr;
}

}  // namespace

MissionAutoplay::MissionAutoplay(Settings settings)
    : settings_(std::move(settings)),
      pictures_(settings_.picturesFolder),
      ads_(AdRuntime::Current().settings().seed),
      menu_(hands_, [this](const std::string& line) { PrintFromMenu(line); }) {}

void MissionAutoplay::PrintFromMenu(const std::string& line) {
  settings_.print(line.starts_with("store ") ? line + " " + ads_.TallyField() : line);
}

void MissionAutoplay::BeforeFrame() {
  if (finished_) return;
  hands_.BeginFrame();
  if (ads_.Handle(hands_)) {  // the world waits behind a full-screen ad
    if (const char* moment = ads_.FirstSight()) pictures_.Take(moment);
    return;
  }
  const MissionView view = LookAtMission();
  if (BetweenScenes()) return;
  ++framesInPhase_;
  switch (phase_) {
    case Phase::OutsideMission:
      if (view.inMission) Begin(view);
      else OutsideMission();
      break;
    case Phase::Opening:
    case Phase::Playing:
      // Given up when its game time runs out, or its frames do while time stands still.
      if (view.inMission && (Time::time() - startTime_ > settings_.longestMission ||
                             ++framesInMission_ > kFramesPerGameSecond * settings_.longestMission)) {
        Finish(view);
        break;
      }
      if (phase_ == Phase::Opening) Opening(view);
      else Playing(view);
      break;
    case Phase::Ending: Ending(view); break;
    case Phase::Leaving: Leaving(view); break;
  }
}

bool MissionAutoplay::BetweenScenes() {
  return (phase_ == Phase::Leaving || phase_ == Phase::OutsideMission) && loadWait_.Holds();
}

void MissionAutoplay::Begin(const MissionView& view) {
  // Map and level are the controller's once its first frame has run; the kind is the record's
  // choice, which completion clears.
  outcome_ = MissionOutcome{.kind = view.kind, .reason = "", .ads = ""};
  startTime_ = Time::time();
  framesInMission_ = 0;
  startCash_ = view.cash;
  startGold_ = view.gold;
  shots_ = 0;
  lastShotsFired_ = -1;
  framesOnTarget_ = 0;
  framesSinceTrigger_ = 0;
  target_ = nullptr;
  steering_.Reset();
  tookGameplay_ = tookScoped_ = false;
  framesOfBulletCamera_ = 0;
  extrasStep_ = 0;
  panelPictured_ = false;
  offerConsidered_ = false;
  phase_ = Phase::Opening;
  framesInPhase_ = 0;
  onMenu_ = false;
}

void MissionAutoplay::Opening(const MissionView& view) {
  if (!view.inMission) {
    phase_ = Phase::OutsideMission;
    return;
  }
  if (view.playing || view.completed || view.failed) {
    phase_ = Phase::Playing;
    framesInPhase_ = 0;
    return;
  }
  if (framesInPhase_ == kOpeningPictureFrame) pictures_.Take("opening");
  if (framesInPhase_ == kSkipFrame) hands_.TapKey(KeyCode::Space);
  if (framesInPhase_ > kSkipFrame && (framesInPhase_ - kSkipFrame) % kSkipRetryFrames == 0) {
    hands_.PressControlCalling("SkipCenimatic");
  }
}

void MissionAutoplay::Playing(const MissionView& view) {
  if (!view.inMission) {
    phase_ = Phase::OutsideMission;
    return;
  }
  if (lastShotsFired_ >= 0 && view.shotsFired > lastShotsFired_) shots_ += view.shotsFired - lastShotsFired_;
  lastShotsFired_ = view.shotsFired;
  if (view.completed || view.failed) {
    phase_ = Phase::Ending;
    framesInPhase_ = 0;
    return;
  }
  if (view.bulletCamera) {
    // The slow-motion kill plays out on its own; a picture once the bullet is clear of the
    // rifle's muzzle flash, with its target ahead of it.
    if (++framesOfBulletCamera_ == kBulletCameraPictureFrame) pictures_.Take("bullet-camera");
    return;
  }
  if (!tookGameplay_) {
    if (framesInPhase_ >= 10) {
      pictures_.Take("gameplay");
      tookGameplay_ = true;
    }
    return;
  }
  if (pictures_.enabled() && tookScoped_ && extrasStep_ < 5) {
    ShowTheRadarAndThePause();
    return;
  }
  if (Time::timeScale() <= 0.0f) return;  // a panel froze the world: nothing to aim at
  switch (settings_.goal) {
    case CommandLine::AutoplayGoal::Win: Win(view); break;
    case CommandLine::AutoplayGoal::ShootHuman: ShootHuman(view); break;
    case CommandLine::AutoplayGoal::Idle: break;
  }
}

// The sniper's rifle while every enemy is still well away from its human; the quick rifle
// when one is about to strike.
void MissionAutoplay::Win(const MissionView& view) {
  const MissionView::Character* target = NearestEnemy(view);
  if (!target) return;
  ++framesSinceSwitch_;
  const float threat = ThreatDistance(view, *target);
  const bool wantRapid = threat < kCloseCallMetres || (view.rapidFire && threat < kSafeMetres);
  if (wantRapid != view.rapidFire && framesSinceSwitch_ > kFramesBetweenSwitches) {
    hands_.TapKey(wantRapid ? KeyCode::Alpha2 : KeyCode::Alpha1);
    framesSinceSwitch_ = 0;
  }
  Engage(view, *target, true);
}

void MissionAutoplay::ShootHuman(const MissionView& view) {
  const MissionView::Character* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const auto& human : view.humans) {
    const float d = glm::distance(view.eye, human.position);
    if (d < best) {
      best = d;
      nearest = &human;
    }
  }
  if (nearest) Engage(view, *nearest, false);
}

// The living enemy the rifle can see that is nearest to reaching a human; the nearest at
// all when none is in sight. A target in sight is kept until it dies; a hidden one is
// looked at again every second.
const MissionView::Character* MissionAutoplay::NearestEnemy(const MissionView& view) {
  if (const MissionView::Character* kept = Find(view.enemies, target_.Get())) {
    const SightLine sight = LookAlong(view, view.eye, kept->aimPoint - view.eye);
    if (sight.character == kept->entity.Get() || framesOnTarget_ % 60 != 59) return kept;
  }
  const MissionView::Character* nearest = nullptr;
  const MissionView::Character* nearestInSight = nullptr;
  float best = std::numeric_limits<float>::max(), bestInSight = best;
  for (const auto& enemy : view.enemies) {
    const float d = ThreatDistance(view, enemy);
    if (d < best) {
      best = d;
      nearest = &enemy;
    }
    if (d < bestInSight && LookAlong(view, view.eye, enemy.aimPoint - view.eye).character == enemy.entity.Get()) {
      bestInSight = d;
      nearestInSight = &enemy;
    }
  }
  const MissionView::Character* chosen = nearestInSight ? nearestInSight : nearest;
  if (chosen && chosen->entity.Get() != target_.Get()) {
    target_ = chosen->entity.Get();
    framesOnTarget_ = 0;
  }
  return chosen;
}

void MissionAutoplay::Engage(const MissionView& view, const MissionView::Character& target, bool wantEnemy) {
  if (!view.hasCamera) return;
  if (!view.rapidFire) Zoom(view, true);
  const bool sighted = view.zoomed || view.rapidFire;
  ++framesOnTarget_;
  ++framesSinceTrigger_;
  if (view.roundsLeft <= 0) {
    if (!view.reloading && framesSinceTrigger_ >= kFramesBetweenReloadPresses) {
      hands_.TapKey(KeyCode::R);
      framesSinceTrigger_ = 0;
    }
    steering_.Reset();
    hands_.Look(steering_.Step(view.eye, view.forward, target.aimPoint));
    return;
  }
  const SightLine sight = LookAlong(view, view.eye, view.forward);
  // A head shot is worth a moment's wait while the rifle is ready; then the body will do.
  if (view.readyToFire && sight.enemy) ++framesReadyOnBody_;
  const int patience = view.rapidFire ? kRapidFramesBeforeBodyShots : kFramesBeforeBodyShots;
  const bool onTarget =
      wantEnemy ? sight.enemy && (sight.head || framesReadyOnBody_ > patience) : sight.character && !sight.enemy;
  if (!tookScoped_ && view.zoomed && AimErrorDegrees(view.eye, view.forward, target.aimPoint) < kPictureAimDegrees) {
    pictures_.Take("scoped");
    tookScoped_ = true;
    return;
  }
  if (onTarget && sighted && view.readyToFire && framesSinceTrigger_ >= kFramesBetweenTriggerPulls) {
    // Hold still on the shot's frame: the ray just checked is the one the rifle fires.
    steering_.Reset();
    hands_.Fire();
    framesSinceTrigger_ = 0;
    framesReadyOnBody_ = 0;
    return;
  }
  // The recoil's kick and its easing back are not the hand's doing: nothing to learn from.
  if (framesSinceTrigger_ < kFramesOfRecoil) steering_.Reset();
  hands_.Look(steering_.Step(view.eye, view.forward, target.aimPoint));
}

// The zoom is a toggle: pressed again whenever the scope is not as wanted, once the last
// press has had time to show.
void MissionAutoplay::Zoom(const MissionView& view, bool on) {
  ++framesSinceZoomPress_;
  if (view.zoomed == on || framesSinceZoomPress_ < kFramesBetweenZoomPresses) return;
  hands_.ToggleZoom();
  framesSinceZoomPress_ = 0;
}

// With pictures on, the radar and the pause panel are used once so they can be seen.
void MissionAutoplay::ShowTheRadarAndThePause() {
  ++framesInExtras_;
  switch (extrasStep_) {
    case 0:
      hands_.TapKey(KeyCode::E);
      extrasStep_ = 1;
      framesInExtras_ = 0;
      break;
    case 1:
      if (framesInExtras_ == 10) {
        pictures_.Take("radar");
        extrasStep_ = 2;
        framesInExtras_ = 0;
      }
      break;
    case 2:
      if (hands_.PressControlCalling("CloseRadarErrorPanel")) break;
      hands_.TapKey(KeyCode::Escape);
      extrasStep_ = 3;
      framesInExtras_ = 0;
      break;
    case 3:
      if (FindControlCalling("LevelResume") || framesInExtras_ > 60) {
        pictures_.Take("pause");
        extrasStep_ = 4;
        framesInExtras_ = 0;
      }
      break;
    case 4:
      // A press can miss when the panel moves under it (a banner arriving makes room for
      // itself), so Resume is pressed again until the panel has gone.
      if (!FindControlCalling("LevelResume")) extrasStep_ = 5;
      else if (framesInExtras_ % kFramesBetweenResumePresses == 1) hands_.PressControlCalling("LevelResume");
      break;
  }
}

void MissionAutoplay::Ending(const MissionView& view) {
  const bool panelUp = FindControlCalling("MainMenu") != nullptr;
  if (!panelUp && framesInPhase_ < kFramesForPanel) return;
  // The panel is up: its picture, then (next frame) the line and Main Menu.
  if (!panelPictured_) {
    pictures_.Take(view.completed ? "completed" : "failed");
    panelPictured_ = true;
    return;
  }
  if (TookTheVideoOffer()) return;
  Finish(view);
}

bool MissionAutoplay::TookTheVideoOffer() {
  if (offerConsidered_) return false;
  offerConsidered_ = true;
  Entity* offer = FindShown(AtPath("Mission HUD/Level Complete Canvas/Panel/Double Reward"));
  return offer && ads_.TakesOffer() && hands_.Press(*offer);
}

void MissionAutoplay::Finish(const MissionView& view) {
  outcome_.map = view.map;
  outcome_.level = view.level;
  outcome_.time = Time::time() - startTime_;
  outcome_.killed = view.killed;
  outcome_.zombies = view.killed + view.zombiesLeft;
  outcome_.headshots = view.headshots;
  outcome_.humans = view.humansAlive;
  outcome_.shots = shots_;
  outcome_.cash = view.cash - startCash_;
  outcome_.gold = view.gold - startGold_;
  if (view.completed) outcome_.result = MissionOutcome::Result::Completed;
  else if (view.failed) outcome_.result = MissionOutcome::Result::Failed;
  else outcome_.result = MissionOutcome::Result::Unfinished;
  outcome_.reason = view.failed ? view.failReason : "";
  if (outcome_.result == MissionOutcome::Result::Unfinished) {
    outcome_.reason = "no end after " + std::to_string(static_cast<int>(settings_.longestMission)) + " s";
    allEnded_ = false;
  }
  outcome_.ads = ads_.TallyField();
  settings_.print(MissionLine(outcome_));
  hands_.PressControlCalling("MainMenu");
  phase_ = Phase::Leaving;
  framesInPhase_ = 0;
}

// Main Menu is pressed again while the mission stays; with no way back the run ends there.
void MissionAutoplay::Leaving(const MissionView& view) {
  if (view.inMission && framesInPhase_ < kFramesToLeave) {
    if (framesInPhase_ % kFramesBetweenMenuPresses == 0) hands_.PressControlCalling("MainMenu");
    return;
  }
  ++played_;
  if (view.inMission) {
    finished_ = true;
    return;
  }
  phase_ = Phase::OutsideMission;
  framesInPhase_ = 0;
}

// The menu's stay runs to its end (a store visit after a mission, then Play when missions
// are left); then the next mission is waited for.
void MissionAutoplay::OutsideMission() {
  if (!onMenu_) {
    menu_.Begin(played_, outcome_, played_ < settings_.missions);
    onMenu_ = true;
  }
  if (!menu_.Tick()) {
    framesInPhase_ = 0;
    return;
  }
  if (!menu_.succeeded()) allEnded_ = false;
  if (!menu_.succeeded() || played_ >= settings_.missions) {
    finished_ = true;
    return;
  }
  if (framesInPhase_ > kFramesToFindAMission) {
    settings_.print(loadWait_.ranOut() ? "autoplay: Play was pressed but the mission's load ran past " +
                                             std::to_string(LoadWait::kLongestLoad.count()) + " s"
                                       : "autoplay: Play was pressed but no mission started");
    allEnded_ = false;
    finished_ = true;
  }
}
