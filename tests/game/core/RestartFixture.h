#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "game/core/Helper.h"
#include "game/core/SaveManager.h"
#include "platform/TempFolder.h"
#include "platform/clock/WallClock.h"
#include "platform/prefs/PreferenceStore.h"

// The game on a real store file, relaunched at will: `Restart()` quits the running engine
// (every component hears the application quit) and opens a new one on the same store.
// The wall clock is pinned to 2026-12-23 02:15:00 and moved by `Advance`. `install` runs on
// each new engine (its services, say).
class RestartFixture : public ::testing::Test {
 protected:
  static constexpr uint64_t kStartTicks = 639'335'889'000'000'000;

  explicit RestartFixture(std::function<void(Engine&)> install = {}) : install_(std::move(install)) {
    SetClock(kStartTicks);
    Open();
  }
  ~RestartFixture() override {
    engine.reset();
    platform::WallClock::SetOverride(std::nullopt);
  }

  void SetClock(uint64_t ticks) {
    now = ticks;
    platform::WallClock::SetOverride(ticks);
  }
  // Seconds either way.
  void Advance(double seconds) {
    const auto ticks = static_cast<int64_t>(seconds * static_cast<double>(platform::WallClock::TicksPerSecond));
    SetClock(now + static_cast<uint64_t>(ticks));
  }
  void Restart() {
    engine->Shutdown();
    engine.reset();
    Open();
  }
  void Frame() { engine->Step(1.0f / 60.0f, false); }
  static SaveState Stored() { return *Helper::Deserialize<SaveState>(PlayerPrefs::GetString("save")); }
  static SaveState& Record() { return SaveManager::Instance().state; }

  platform::testing::TempFolder dataFolder;
  std::unique_ptr<Engine> engine;
  LogCapture log;
  uint64_t now = 0;

 private:
  void Open() {
    engine = std::make_unique<Engine>(Engine::Options{.dataFolder = dataFolder.Path()});
    engine->SetPrefs(platform::OpenSqlitePreferenceStore(dataFolder.Path() / "prefs.db"));
    if (install_) install_(*engine);
  }

  std::function<void(Engine&)> install_;
};
