/*
 * Builds a prefab by way of a made-up scene, so that BuildScene does the work.
 */
#include "game/content/PrefabProbe.h"

#include "engine/core/SceneFile.h"

PrefabProbe::PrefabProbe() : scratch_("content check", -1) {}

Entity& PrefabProbe::Build(const std::string& prefabPath) {
  SceneBlueprint blueprint;
  blueprint.assetPath = prefabPath;
  blueprint.name = prefabPath;
  // The document has the shape {"entities": [{"prefab": path}]}, so the single root is the front
  // of the result.
  blueprint.doc = {{"entities", nlohmann::json::array({{{"prefab", prefabPath}}})}};
  return *BuildScene(blueprint, scratch_).front();
}
