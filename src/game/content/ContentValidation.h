#pragma once

#include <string>
#include <vector>

// Checks the content under the assets folder and returns one line per problem,
// "file: /json/path: what was expected"; empty when the content is sound.
// - build.json lists the start-up scene, the menu and one mission scene per map;
//   every listed scene, every scene under scenes/ and every clip, controller, audio
//   recipe, material, texture, sprite and font loads (AssetFileChecks.h).
// - every prefab under prefabs/ builds.
// - every catalogue under catalogues/ (recursively) loads as the type its "type"
//   field names and keeps its rules (CatalogueChecks.h); the shipped catalogues of
//   GameContent exist; the weapon lists have distinct names, one Primary and one
//   Secondary; each maps catalogue has as many maps as build.json has mission scenes.
// Needs the engine's and the game's types registered and a current Engine.
std::vector<std::string> ValidateContent();
