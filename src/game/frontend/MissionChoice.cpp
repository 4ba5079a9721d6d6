#include "game/frontend/MissionChoice.h"

#include "game/content/GameContent.h"
#include "game/core/SaveManager.h"

std::string MissionChoice::Problem(int map, int level) {
  const auto maps = GameContent::Maps();
  const int mapCount = maps ? static_cast<int>(maps->SoMaps.size()) : 0;
  if (map < 0 || map >= mapCount) {
    return "map " + std::to_string(map) + " is not in the maps catalogue (it has " + std::to_string(mapCount) +
           " maps, from 0)";
  }
  const int levelCount = static_cast<int>(maps->SoMaps[map]->mapLevels.size());
  if (level < 0 || level >= levelCount) {
    return "level " + std::to_string(level) + " is not a level of map " + std::to_string(map) + " (it has " +
           std::to_string(levelCount) + " levels, from 0)";
  }
  return {};
}

void MissionChoice::ChooseCampaignLevel(int map, int level) {
  SaveManager& save = SaveManager::Instance();
  SaveState& state = save.state;
  state.isCompainMissionSelected = true;
  state.isTrailMissionSelected = false;
  state.isExtraMissionSelected = false;
  state.isSuperZombieMissionSelected = false;
  if (save.GetTrailScene(map) >= kTrailSceneUnlockNumber) state.currentTrailScene = 0;
  state.selectedLevel = level;
  state.selectedMap = map;
  save.Save();
}
