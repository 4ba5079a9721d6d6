#include "app/MenuTour.h"

namespace {

MenuTour::Step Press(std::string operation) {
  return {.kind = MenuTour::Step::Kind::Press, .control = Calling(std::move(operation))};
}
MenuTour::Step BackKey() { return {.kind = MenuTour::Step::Kind::BackKey, .control = {}}; }

constexpr int kFramesToReachTheMenu = 3000;
// Once the menu is up and at rest a control is there or not: a short wait for each.
constexpr int kFramesToShow = 30;

}  // namespace

std::vector<MenuTour::Stop> MenuTour::Stops() {
  return {
      {"home", {}},
      {"exit-panel", {BackKey()}, Calling("CloseGame")},
      {"levels", {BackKey(), Press("LevelsMenu")}},
      {"store", {Press("BackToHome"), Press("StoreMenu")}},
      {"store-sniper-rifles", {Press("PrimaryWeapon")}},
      {"store-next-sniper-rifle", {Press("NextWeapon")}},
      {"insufficient-funds", {Press("BuyOrSelectWeapon")}},
      {"store-rifles", {Press("SetInsufficientMoneyOrGoldDialog"), Press("Back"), Press("SecondaryWeapon")}},
      {"upgrades", {Press("Back"), Press("WeaponUpgradeMenu")}},
      {"upgrades-rifle", {Press("NextUpgradeWeapon")}},
      {"supplies", {Press("Back"), Press("SuppliesMenu")}},
      {"currency", {Press("Back"), Press("ShowIAPMenu")}},
      {"currency-gold", {Press("ShowGoldIAPMenu")}},
      {"currency-cash", {Press("ShowCashIAPMenu")}},
      {"video-offer", {Press("CloseIAPMenu"), Press("BackToHome"), Press("ShowVideoPanel")}},
  };
}

MenuTour::MenuTour(std::filesystem::path folder, std::function<void(const std::string&)> log)
    : menu_(hands_, std::move(log)), pictures_(std::move(folder)) {}

void MenuTour::BeforeFrame() {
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
  const bool menuUp = co_await menu_.WaitFor([] { return FindShown(Calling("Play")) != nullptr; }, kFramesToReachTheMenu);
  if (!menuUp) {
    menu_.Log("tour: no menu came up");
    co_return;
  }
  for (const Stop& stop : Stops()) {
    const bool reached = co_await Visit(stop);
    if (!reached) continue;
    co_await menu_.Settle();
    pictures_.Take(stop.picture);
    co_await NextFrame{};
  }
  co_await NextFrame{};  // the last picture's frame is drawn and written
}

BasicRoutine<bool> MenuTour::Visit(const Stop& stop) {
  for (const Step& step : stop.steps) {
    if (step.kind == Step::Kind::BackKey) {
      co_await menu_.Tap(KeyCode::Escape);
      continue;
    }
    const bool pressed = co_await menu_.PressIfShown(step.control, kFramesToShow);
    if (!pressed) {
      menu_.Log("tour: no picture of " + stop.picture + ": " + step.control.Describe() + " is not on screen");
      co_return false;
    }
  }
  if (stop.sign.paths.empty() && stop.sign.operations.empty()) co_return true;
  const bool shown = co_await menu_.WaitFor([&] { return FindShown(stop.sign) != nullptr; }, kFramesToShow);
  if (!shown) menu_.Log("tour: no picture of " + stop.picture + ": " + stop.sign.Describe() + " did not come up");
  co_return shown;
}
