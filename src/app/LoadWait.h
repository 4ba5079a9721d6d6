#pragma once

#include <chrono>
#include <optional>

// The autoplay's frame budgets stand for a fast machine's time, but a scene loading in the
// background takes as long as the machine needs. While one loads, a budget's frames stand
// still; a load that runs past kLongestLoad of wall time lets them run on, so a load that
// never ends still fails the wait.
class LoadWait {
 public:
  static constexpr std::chrono::seconds kLongestLoad{180};

  // True when this frame should not count against a budget.
  bool Holds();
  // True once a load has run past kLongestLoad.
  bool ranOut() const { return ranOut_; }

 private:
  std::optional<std::chrono::steady_clock::time_point> loadSeenAt_;
  bool ranOut_ = false;
};
