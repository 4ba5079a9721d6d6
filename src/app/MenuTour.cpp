#include "app/MenuTour.h"

#include "app/MissionView.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ads/AdRuntime.h"
#include "game/core/SaveManager.h"
#include "platform/clock/WallClock.h"

namespace {

MenuTour::Step Press(std::string operation) {
  return {.kind = MenuTour::Step::Kind::Press, .control = Calling(std::move(operation))};
}
MenuTour::Step PressAt(std::string path) {
  return {.kind = MenuTour::Step::Kind::Press, .control = AtPath(std::move(path))};
}
MenuTour::Step Close(std::string operation) {
  return {.kind = MenuTour::Step::Kind::Close, .control = Calling(std::move(operation))};
}
MenuTour::Step CloseAt(std::string path) {
  return {.kind = MenuTour::Step::Kind::Close, .control = AtPath(std::move(path))};
}
MenuTour::Step BackKey() { return {.kind = MenuTour::Step::Kind::BackKey, .control = {}}; }

constexpr int kFramesToReachTheMenu = 3000;
// Once the menu is up and at rest a control is there or not: a short wait for each.
constexpr int kFramesToShow = 30;
// A rewarded video runs a few seconds of wall time before it can be closed.
constexpr int kFramesToWatch = 3000;
constexpr const char* kWatch = "Video Panel/Offer/Panel/Watch";
constexpr const char* kAdSkip = "Ad Screen/Full Screen Ad/Skip";
constexpr const char* kAdClose = "Ad Screen/Full Screen Ad/Close";
constexpr int kFramesForTheControls = 30;
constexpr const char* kExtraCashCollect = "Extra Cash/Panel/Collect";
constexpr const char* kOutOfEnergy = "Energy/Out Of Energy";

bool FullScreenAdUp() { return AdRuntime::Current().screen().current() != nullptr; }
bool BannerShown() {
  for (const auto& banner : AdRuntime::Current().screen().banners()) {
    if (banner.visible) return true;
  }
  return false;
}
bool StartUpOver() { return SceneManager::GetActiveScene().buildIndex != 0; }

// How far the loading screen's bar is filled while it is shown; negative when it is not.
float LoadingBarShown() {
  const Entity* canvas = FindByPath("Loading Canvas");
  const Canvas* shown = canvas ? canvas->Get<Canvas>() : nullptr;
  const Entity* bar = FindByPath("Loading Canvas/Bar Frame/Bar Fill");
  const Image* fill = bar ? bar->Get<Image>() : nullptr;
  return shown && shown->enabled() && fill ? fill->fillAmount : -1.0f;
}

// The energy stock of the tour's record (kept in memory), emptied with its period just
// begun, so the menu pays no bar as it opens: the menu comes back out of energy.
void EmptyTheEnergy() {
  SaveState& state = SaveManager::Instance().state;
  state.remainingEnergyBars = 0;
  state.lastChestOpenned = platform::WallClock::NowTicks();
  SaveManager::Instance().Save();
}

}  // namespace

// From home round the level page, the home page's panels and the overlays, then the store
// page's counters and a refusal (an upgrade a fresh record cannot pay), and last the loading
// screen of the mission Play starts.
std::vector<MenuTour::Stop> MenuTour::Stops() {
  return {
      {"home", {}, {}},
      {"exit-panel", {BackKey()}, Calling("CloseGame")},
      {"levels-maps", {Close("HideExitPanel"), Press("LevelsMenu")}, AtPath("Map Buttons/Map 0")},
      {"levels-map-0", {PressAt("Map Buttons/Map 0")}, AtPath("Level Panel 0/Level Buttons/Level 0")},
      {"levels-next-map", {Press("NextMap")}, Calling("PreviousMap")},
      {"options", {Close("BackToHome"), Press("OpenOptionPanel")}, Calling("ClosePanel")},
      {"more-games", {Close("ClosePanel"), Press("ShowPage")}, Calling("HidePage")},
      {"currency", {Close("HidePage"), Press("ShowIAPMenu")}, Calling("ShowGoldIAPMenu")},
      {"currency-gold", {Press("ShowGoldIAPMenu")}, {}},
      {"currency-cash", {Press("ShowIAPMenu"), Press("ShowCashIAPMenu")}, {}},
      {"store", {Close("CloseIAPMenu"), Press("StoreMenu")}, Calling("PrimaryWeapon")},
      {"store-sniper-rifles", {Press("PrimaryWeapon")}, Calling("NextWeapon")},
      {"store-next-sniper-rifle", {Press("NextWeapon")}, Calling("PreviousWeapon")},
      {"store-rifles", {Press("SecondaryWeapon")}, Calling("NextWeapon")},
      {"upgrades", {Press("WeaponUpgradeMenu")}, Calling("UpgradePower")},
      {"upgrades-rifle", {Press("NextUpgradeWeapon")}, Calling("PreviousUpgradeWeapon")},
      {"insufficient-funds", {Press("UpgradePower")}, Calling("SetInsufficientMoneyOrGoldDialog")},
      {"supplies", {Close("SetInsufficientMoneyOrGoldDialog"), Press("SuppliesMenu")}, Calling("BuySkill")},
      // The offer's video, after the store's refusal (its reward pays cash): the countdown
      // with Skip, the end with Close, then the store's reward message.
      {"video-offer", {Close("BackToHome"), Press("ShowVideoPanel")}, AtPath(kWatch)},
      {"rewarded-video", {PressAt(kWatch)}, AtPath(kAdSkip)},
      {"rewarded-video-end", {}, AtPath(kAdClose), kFramesToWatch},
      {"extra-cash", {PressAt(kAdClose)}, AtPath(kExtraCashCollect)},
  };
}

// Back from the mission with the energy emptied: the prompt over the empty bars and the
// dialog it opens.
std::vector<MenuTour::Stop> EmptyStockStops() {
  return {
      {"home-out-of-energy", {}, AtPath(kOutOfEnergy)},
      {"energy-failed", {PressAt(kOutOfEnergy)}, AtPath("Energy Failed/Panel/Close")},
  };
}

MenuTour::MenuTour(std::filesystem::path folder, std::function<void(const std::string&)> log)
    : menu_(hands_, std::move(log)), pictures_(std::move(folder)) {}

void MenuTour::BeforeFrame() {
  activationsAtStepStart_ = SceneManager::activationCount();
  hands_.BeginFrame();
  if (!started_) {
    tour_ = Walk();
    tour_.Promise()->Begin();
    started_ = true;
    return;
  }
  if (!tour_.Done()) tour_.Promise()->Tick();
}

Routine MenuTour::Walk() {
  co_await PictureTheSplash();
  const bool menuUp = co_await menu_.WaitFor(MenuIsUp, kFramesToReachTheMenu);
  if (!menuUp) {
    menu_.Log("tour: no menu came up");
    co_return;
  }
  for (const Stop& stop : Stops()) {
    const bool pictured = co_await PictureStop(stop);
    (void)pictured;
  }
  co_await PictureTheLoading();
  co_await PictureThePausedMission();
  co_await PictureTheEmptyStock();
  co_await NextFrame{};  // the last picture's frame is drawn and written
}

BasicRoutine<bool> MenuTour::PictureStop(const Stop& stop) {
  const bool reached = co_await Visit(stop);
  if (!reached) co_return false;
  co_await menu_.Settle();
  pictures_.Take(stop.picture);
  co_await NextFrame{};
  co_return true;
}

// Play on the level page (whose level panel of map 0 opens at once now that a map has been
// chosen), and the loading screen it raises over the menu, pictured by AfterStep.
Routine MenuTour::PictureTheLoading() {
  const Stop levelPage{"loading",
                       {CloseAt(kExtraCashCollect), Close("CloseVideoPanel"), Close("BackToHome"), Press("LevelsMenu")},
                       Calling("Play")};
  const bool reached = co_await Visit(levelPage);
  if (!reached) co_return;
  co_await menu_.Settle();
  activationsBeforeTheLoad_ = SceneManager::activationCount();
  loadingPictured_ = false;
  watchingTheLoading_ = true;
  const bool pressed = co_await menu_.PressIfShown(Calling("Play"), kFramesToShow);
  if (pressed) co_await menu_.WaitFor([this] { return !watchingTheLoading_; }, kFramesToReachTheMenu);
  watchingTheLoading_ = false;
  if (!loadingPictured_) menu_.Log("tour: no picture of loading: no frame showed it over the menu");
}

// A step draws before it switches scenes: the step that brings the mission drew the menu
// under its loading screen for the last time.
void MenuTour::AfterStep(const Display& display) {
  if (watchingTheLoading_) {
    const bool drewTheMenu = activationsAtStepStart_ == activationsBeforeTheLoad_;
    const bool switched = SceneManager::activationCount() != activationsBeforeTheLoad_;
    const float fill = switched ? 0.0f : LoadingBarShown();
    if (drewTheMenu && fill >= 0.0f) {
      if (loadingPictured_) pictures_.Retake("loading");
      else pictures_.Take("loading");
      loadingPictured_ = true;
    }
    if (!drewTheMenu || switched || fill > 0.0f) watchingTheLoading_ = false;
  }
  pictures_.WriteDue(display);
}

Routine MenuTour::PictureTheEmptyStock() {
  const bool menuUp = co_await menu_.WaitFor(MenuIsUp, kFramesToReachTheMenu);
  if (!menuUp) {
    menu_.Log("tour: no picture of the empty energy stock: no menu came back");
    co_return;
  }
  for (const Stop& stop : EmptyStockStops()) {
    const bool pictured = co_await PictureStop(stop);
    if (!pictured) co_return;
  }
}

// The start-up's splash ad, pictured once its Close shows and then closed, so the menu loads.
Routine MenuTour::PictureTheSplash() {
  // The start-up asks for it within a second of game time, before it hands over.
  const bool up = co_await menu_.WaitFor([] { return FullScreenAdUp() || StartUpOver(); }, kFramesToReachTheMenu);
  if (!up || !FullScreenAdUp()) {
    menu_.Log("tour: no picture of splash-ad: no ad came up at start-up");
    co_return;
  }
  const bool closable = co_await menu_.WaitFor([] { return FindShown(AtPath(kAdClose)) != nullptr; }, kFramesToWatch);
  pictures_.Take("splash-ad");
  co_await NextFrame{};
  if (closable) {
    const bool closed = co_await menu_.PressIfShown(AtPath(kAdClose), kFramesToShow);
    if (!closed) menu_.Log("tour: the splash ad's Close could not be pressed");
  }
}

// The mission Play opened: its opening skipped with the key, paused with the back key (the
// pause button cannot be pressed while mouse look holds the pointer) and the pause panel
// with its top banner pictured, then back to the menu by Main Menu.
Routine MenuTour::PictureThePausedMission() {
  const bool inMission = co_await menu_.WaitFor([] { return LookAtMission().inMission; }, kFramesToReachTheMenu);
  if (!inMission) {
    menu_.Log("tour: no picture of pause-top-banner: no mission came up");
    co_return;
  }
  co_await menu_.Tap(KeyCode::Space);
  const bool playing = co_await menu_.WaitFor([] { return LookAtMission().playing; }, kFramesToReachTheMenu);
  if (!playing) {
    menu_.Log("tour: no picture of pause-top-banner: the opening did not end");
    co_return;
  }
  // The pause key is read by the on-screen controls once they have been up a frame or two.
  for (int frame = 0; frame < kFramesForTheControls; ++frame) co_await NextFrame{};
  co_await menu_.Tap(KeyCode::Escape);
  const bool paused = co_await menu_.WaitFor([] { return FindShown(Calling("LevelResume")) != nullptr; }, kFramesToWatch);
  const bool banner = co_await menu_.WaitFor(BannerShown, kFramesToWatch);
  if (!paused || !banner) {
    menu_.Log(std::string("tour: no picture of pause-top-banner: ") + (paused ? "no banner" : "no pause panel"));
    co_return;
  }
  co_await menu_.Settle();
  pictures_.Take("pause-top-banner");
  co_await NextFrame{};
  EmptyTheEnergy();
  const bool left = co_await menu_.PressIfShown(Calling("MainMenu"), kFramesToWatch);
  if (!left) menu_.Log("tour: the pause panel's Main Menu could not be pressed");
}

BasicRoutine<bool> MenuTour::Visit(const Stop& stop) {
  for (const Step& step : stop.steps) {
    if (step.kind == Step::Kind::BackKey) {
      co_await menu_.Tap(KeyCode::Escape);
      continue;
    }
    const bool pressed = co_await menu_.PressIfShown(step.control, kFramesToShow);
    if (!pressed && step.kind == Step::Kind::Close) continue;
    if (!pressed) {
      menu_.Log("tour: no picture of " + stop.picture + ": " + step.control.Describe() + " is not on screen");
      co_return false;
    }
  }
  if (stop.sign.paths.empty() && stop.sign.operations.empty()) co_return true;
  const bool shown = co_await menu_.WaitFor([&] { return FindShown(stop.sign) != nullptr; },
                                            stop.signFrames > 0 ? stop.signFrames : kFramesToShow);
  if (!shown) menu_.Log("tour: no picture of " + stop.picture + ": " + stop.sign.Describe() + " did not come up");
  co_return shown;
}
