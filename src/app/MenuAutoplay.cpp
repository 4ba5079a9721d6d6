#include "app/MenuAutoplay.h"

namespace {

bool MenuIsUp() {
  return FindShown(Calling("Play")) || FindShown(Calling("StoreMenu")) || FindShown(Calling("LevelsMenu"));
}

}  // namespace

MenuAutoplay::MenuAutoplay(InjectedPlayer& hands, std::function<void(const std::string&)> print)
    : print_(print), hands_(hands, print), store_(hands_, print) {}

void MenuAutoplay::Begin(int played, bool startAnother) {
  stay_ = Stay(played, startAnother);
  stay_.Promise()->Begin();
}

bool MenuAutoplay::Tick() {
  if (stay_.Done()) return true;
  if (!stay_.Promise()->Tick()) return false;
  succeeded_ = stay_.Result().value_or(false);
  return true;
}

BasicRoutine<bool> MenuAutoplay::Stay(int played, bool startAnother) {
  const bool menuUp = co_await hands_.WaitFor(MenuIsUp, kFramesToReachTheMenu);
  if (!menuUp) {
    print_("autoplay: no menu came up");
    co_return false;
  }
  co_await hands_.Settle();
  if (played > 0 && FindShown(Calling("StoreMenu"))) co_await store_.Run(played - 1);
  if (!startAnother) co_return true;
  const bool started = co_await ChooseLevelAndPlay();
  co_return started;
}

BasicRoutine<bool> MenuAutoplay::ChooseLevelAndPlay() {
  const bool levelPage = co_await hands_.PressIfShown(Calling("LevelsMenu"), 10);
  if (levelPage) {
    co_await hands_.Settle();
    // The level page opens on the map panel until a map was chosen: the first map, whose
    // panel then preselects its highest unlocked level.
    co_await hands_.PressIfShown(AtPath("Menu Canvas/Pages/Levels/Chooser/Map Panel/Map Buttons/Map 0"), 10);
    co_await hands_.PressIfShown(Calling("CompainLevel"), 10);
  }
  const bool played = co_await hands_.Press(Calling("Play"));
  if (!played) {
    print_("autoplay: no mission started");
    co_return false;
  }
  co_return true;
}
