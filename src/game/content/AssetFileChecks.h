#pragma once

#include <string>
#include <vector>

#include "game/content/ContentReport.h"

// Loads every content file of the engine's kinds under the assets folder, the way the
// game would, and reports each that fails: scenes (the build list's and every file
// under scenes/, with the navmesh grid each would bake), animation clips and
// controllers (animations/), audio recipes and WAV files (audio/), materials,
// textures, sprites and fonts. Needs the engine's types registered and a current Engine.
void CheckAssetFiles(const std::vector<std::string>& buildListScenes, ContentReport& report);
