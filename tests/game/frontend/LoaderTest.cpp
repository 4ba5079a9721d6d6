#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/ads/AdRuntime.h"
#include "game/frontend/Loader.h"

namespace {

TEST(LoaderProgress, BarFillsToFullAtTheEnginesReadyMarkAndTheTextShowsWholePercents) {
  struct Case {
    float progress;
    float fill;
    const char* text;
  };
  for (const Case& c : {Case{0.0f, 0.0f, "0%"}, Case{0.45f, 0.5f, "45%"}, Case{0.899f, 0.9989f, "89%"},
                        Case{0.9f, 1.0f, "90%"}, Case{1.0f, 1.0f, "100%"}}) {
    EXPECT_NEAR(Loader::BarFill(c.progress), c.fill, 1e-3f) << c.progress;
    EXPECT_EQ(Loader::PercentText(c.progress), c.text) << c.progress;
  }
}

class SceneLoading : public FrontendFixture {
 protected:
  bool LoadingCanvasShown() {
    Entity* canvas = FindEntity("Loading Canvas");
    return canvas && canvas->Get<Canvas>()->enabled();
  }
  static void UseAds(const std::string& settings, bool off) {
    platform::adsim::AdSimSettings sim;
    EXPECT_FALSE(sim.Apply(settings));
    AdRuntime::Current().Configure(sim, off);
  }
};

// The start-up scene opens the player's store before anything else, fades its title in,
// covers it with the loading screen and loads the menu once.
TEST_F(SceneLoading, StartUpFadesCoversAndLoadsTheMenuOnce) {
  UseAds("", true);
  ASSERT_TRUE(SceneManager::LoadScene(0));
  const int64_t activations = SceneManager::activationCount();
  const SaveManager* store = FindObjectOfType<SaveManager>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->entity().scene().name, "startup");
  auto* title = FindEntity("Title Card")->Get<CanvasGroup>();
  engine.Step(1.0f / 60.0f, false);
  engine.Step(0.1f, false);
  EXPECT_GT(title->alpha, 0.0f);
  EXPECT_LT(title->alpha, 1.0f);
  ASSERT_TRUE(StepUntil([&] { return LoadingCanvasShown(); }));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "startup");
  EXPECT_EQ(title->alpha, 1.0f);
  ASSERT_TRUE(StepUntilScene("menu"));
  for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f, false);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_EQ(SceneManager::activationCount(), activations + 1);
  EXPECT_FALSE(LoadingCanvasShown());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The splash ad comes up during the start-up and the menu waits behind it until it closes.
TEST_F(SceneLoading, StartUpsSplashAdHoldsTheMenuUntilClosed) {
  UseAds("fill=1,latency=0,fail=0,seed=1", false);
  ASSERT_TRUE(SceneManager::LoadScene(0));
  platform::adsim::AdScreen& screen = AdRuntime::Current().screen();
  ASSERT_TRUE(StepUntil([&] { return screen.current() != nullptr; }));
  for (int i = 0; i < 300; ++i) engine.Step(1.0f / 60.0f, false);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "startup");
  screen.Close();
  EXPECT_TRUE(StepUntilScene("menu"));
}

// A loader on a bare screen of its own, run by a component of a scene on the fixtures'
// build list.
class FailedLoads : public FrontendFixture {
 protected:
  struct Runner : Component {};
  FailedLoads() : FrontendFixture(std::filesystem::path(DR_SOURCE_DIR) / "tests/game/frontend/fixtures") {
    SceneManager::LoadScene(0);
    Entity* screen = CreateEntity("Screen");
    screen->Add<RectTransform>();
    screen->Add<Canvas>()->SetEnabled(false);
    loader.loadingCanvas = screen;
    loader.loadingBar = CreateEntity("Bar", screen)->Add<Image>();
    loader.loadingText = CreateEntity("Text", screen)->Add<Text>();
    runner = CreateEntity("Runner")->Add<Runner>();
  }
  Loader loader;
  Runner* runner = nullptr;
};

// Index 9 is outside the build list (the load ends at once); index 1 is a broken file (it
// ends when the worker has read it). Either way the player gets the scene and time back.
TEST_F(FailedLoads, ALoadThatCannotHappenLiftsTheScreenAndGivesTimeBack) {
  for (int index : {9, 1}) {
    log.Clear();
    Time::SetTimeScale(0.5f);
    runner->StartRoutine(loader.Loading(index));
    if (index == 1) {  // read on the worker: the screen is up and time stopped meanwhile
      EXPECT_TRUE(loader.loadingCanvas->Get<Canvas>()->enabled());
      EXPECT_EQ(Time::timeScale(), 0.0f);
    }
    ASSERT_TRUE(StepUntil([&] { return runner->routineCount() == 0; })) << index;
    EXPECT_EQ(SceneManager::GetActiveScene().name, "scratch") << index;
    EXPECT_FALSE(loader.loadingCanvas->Get<Canvas>()->enabled()) << index;
    EXPECT_EQ(Time::timeScale(), 0.5f) << index;
    EXPECT_TRUE(Logged("Could not load scene " + std::to_string(index))) << index;
  }
}

}  // namespace
