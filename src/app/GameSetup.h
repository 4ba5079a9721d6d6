#pragma once

#include <string>

class Engine;

// Registers every reflected engine and game type, once per process.
void RegisterAllTypes();
// Gives the engine the player's preference store in the data folder. False (with a
// message on stderr) when the folder cannot be used.
bool OpenPlayerStore(Engine& engine);
// A scene argument as a build index or name: "3", "menu", "gallery".
bool LoadStartScene(const std::string& scene);
