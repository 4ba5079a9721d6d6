#pragma once

#include <string>

class Engine;

// Registers every reflected engine and game type, once per process.
void RegisterAllTypes();
// Who opens the player's store: the game plays on a store in memory (saving nothing,
// as the log says) when the file cannot be used; the save tools never run on one; the
// menu tour always plays on a fresh one, so its presses (an upgrade, Play's energy bar)
// never touch the player's progress and its pictures show a new player's menu.
enum class StoreUse { Game, Tool, Tour };
struct PlayerStoreOpening {
  bool usable = false;     // false: the program cannot go on (the reason is on stderr)
  std::string movedAside;  // when the damaged store file was moved aside for a fresh one, the note saying so
  std::string notSaved;    // when the game plays on a store in memory, why
};
// Gives the engine the player's preference store in the data folder.
PlayerStoreOpening OpenPlayerStore(Engine& engine, StoreUse use);
// The assets path of a scene argument, a build index or name ("3", "menu", "gallery");
// empty when the build list has no such index and no such scene is there or under scenes/.
std::string ScenePathOf(const std::string& scene);
// Loads the scene an argument names; the start-up scene (build index 0) when it is empty.
bool LoadStartScene(const std::string& scene);
