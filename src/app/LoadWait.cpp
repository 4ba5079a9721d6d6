/*
 * Times a background load from the first call that sees it, and stops holding for good once one
 * runs out.
 */
#include "app/LoadWait.h"

#include "engine/core/SceneManager.h"

bool LoadWait::Holds() {
  if (!SceneManager::loadingInBackground()) {
    loadSeenAt_.reset();
    return false;
  }
  const auto now = std::chrono::steady_clock::now();
  if (!loadSeenAt_) loadSeenAt_ = now;
  ranOut_ = ranOut_ || now - *loadSeenAt_ >= kLongestLoad;
  return !ranOut_;
}
