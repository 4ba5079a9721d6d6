#include "app/MenuAutoplay.h"

#include "game/content/GameContent.h"
#include "game/core/SaveManager.h"

namespace {

int LevelsOf(int map) {
  const auto maps = GameContent::Maps();
  return maps && map >= 0 && map < static_cast<int>(maps->SoMaps.size())
             ? static_cast<int>(maps->SoMaps[map]->mapLevels.size())
             : 0;
}

// The map to play next: the last mission's, or the next map once its last level is won.
int NextMap(int played, const MissionOutcome& last) {
  if (played == 0) return SaveManager::Instance().state.selectedMap;
  const bool wonTheLast = last.result == MissionOutcome::Result::Completed && last.level + 1 >= LevelsOf(last.map);
  return wonTheLast && LevelsOf(last.map + 1) > 0 ? last.map + 1 : last.map;
}

}  // namespace

MenuAutoplay::MenuAutoplay(InjectedPlayer& hands, std::function<void(const std::string&)> print)
    : print_(print), hands_(hands, print), store_(hands_, print) {}

void MenuAutoplay::Begin(int played, const MissionOutcome& last, bool startAnother) {
  stay_ = Stay(played, last, startAnother);
  stay_.Promise()->Begin();
}

bool MenuAutoplay::Tick() {
  if (stay_.Done()) return true;
  if (!stay_.Promise()->Tick()) return false;
  succeeded_ = stay_.Result().value_or(false);
  return true;
}

BasicRoutine<bool> MenuAutoplay::Stay(int played, MissionOutcome last, bool startAnother) {
  const bool menuUp = co_await hands_.WaitFor(MenuIsUp, kFramesToReachTheMenu);
  if (!menuUp) {
    print_("autoplay: no menu came up");
    co_return false;
  }
  co_await hands_.Settle();
  if (played > 0 && FindShown(Calling("StoreMenu"))) co_await store_.Run(played - 1);
  if (!startAnother) co_return true;
  const bool started = co_await ChooseLevelAndPlay(NextMap(played, last));
  co_return started;
}

// Home's Play opens the level page; from its map panel the map, the campaign, the level,
// then Play. A menu without a level page plays what the record has chosen.
BasicRoutine<bool> MenuAutoplay::ChooseLevelAndPlay(int map) {
  const bool levelPage = co_await hands_.PressIfShown(Calling("LevelsMenu"), 10);
  if (levelPage) {
    co_await hands_.Settle();
    // The level panel of the map chosen last may be open: back to the map panel first.
    co_await hands_.PressIfShown(Calling("BackToLevelPanel"), 10);
    const std::string mapButton = "Map Buttons/Map " + std::to_string(map);
    const bool mapOpened = co_await hands_.Press(AtPath(mapButton));
    if (mapOpened) {
      co_await hands_.PressIfShown(Calling("CompainLevel"), 10);
      const int level = SaveManager::Instance().GetUnlockedMapCurrentLevel(map);
      const std::string levelButton =
          "Level Panel " + std::to_string(map) + "/Level Buttons/Level " + std::to_string(level);
      co_await hands_.Press(AtPath(levelButton));
    }
  }
  const bool played = co_await hands_.Press(Calling("Play"));
  if (!played) {
    print_("autoplay: no mission started");
    co_return false;
  }
  co_return true;
}
