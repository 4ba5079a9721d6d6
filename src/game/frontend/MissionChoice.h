#pragma once

#include <string>

// The mission the player chose, as the record keeps it for the mission scene to read.
class MissionChoice {
 public:
  // Why map `map`, level `level` is not a mission of the maps catalogue; empty when it is.
  static std::string Problem(int map, int level);
  // Writes a campaign level into the player record and saves, as the menu's Play does
  // (no energy is spent here). The caller has checked it with Problem.
  static void ChooseCampaignLevel(int map, int level);
  // Build index of the mission scene of map `map`.
  static int SceneIndexOf(int map) { return kFirstMissionScene + map; }

  static constexpr int kMenuScene = 1;
  static constexpr int kFirstMissionScene = 2;
  // The weapon-trial counter value that opens the trial on a map, as the menu sets it.
  static constexpr int kTrailSceneUnlockNumber = 6;
};
