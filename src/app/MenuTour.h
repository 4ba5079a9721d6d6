#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/InjectedPlayer.h"
#include "app/MenuHands.h"
#include "app/MomentPictures.h"

class Display;

// `--tour DIR`: walks the menu from the start-up scene with the menu's own buttons and
// keys, and writes a picture of every page, panel and dialog once it has come to rest:
// DIR/NN-<what it shows>.png. A stop whose control is missing is logged and skipped. It
// begins with the start-up's splash ad, pictured and closed, goes into the mission Play
// opens, on its pause panel with the top banner, so every kind of ad is among the pictures,
// and ends back on the menu with the energy stock emptied, on the out-of-energy dialog.
class MenuTour {
 public:
  // One stop: the presses and keys that bring it up from the stop before, then its picture
  // once `sign` (a control only it shows, when given) is on screen.
  struct Step {
    enum class Kind { Press, Close, BackKey };  // Close: pressed when shown (the stop before may be missing)
    Kind kind = Kind::Press;
    MenuControl control;
  };
  struct Stop {
    std::string picture;
    std::vector<Step> steps;
    MenuControl sign;
    int signFrames = 0;  // frames the sign may take to come up; 0: a short wait
  };
  static std::vector<Stop> Stops();

  MenuTour(std::filesystem::path folder, std::function<void(const std::string&)> log);

  void BeforeFrame();
  void AfterStep(const Display& display);
  bool finished() const { return tour_.Done(); }
  int picturesWritten() const { return pictures_.taken(); }

 private:
  Routine Walk();
  Routine PictureTheSplash();
  Routine PictureTheLoading();
  Routine PictureThePausedMission();
  Routine PictureTheEmptyStock();
  BasicRoutine<bool> PictureStop(const Stop& stop);
  BasicRoutine<bool> Visit(const Stop& stop);

  InjectedPlayer hands_;
  MenuHands menu_;
  MomentPictures pictures_;
  Routine tour_;
  bool started_ = false;
  // The loading screen does not stay: each drawn frame that shows it over the menu is
  // pictured, a later one in place of an earlier, until its bar has moved or the mission is up.
  bool watchingTheLoading_ = false;
  bool loadingPictured_ = false;
  int64_t activationsBeforeTheLoad_ = 0;
  int64_t activationsAtStepStart_ = 0;
};
