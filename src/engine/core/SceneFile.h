#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

class Entity;
class Prefab;
class Scene;

// A scene file read and checked for shape, not yet turned into entities.
// Preparers (navmesh baking) may add work to run when the scene activates.
struct SceneBlueprint {
  std::string assetPath;
  std::string name;
  nlohmann::json doc;
  std::vector<std::function<void(Scene&)>> onActivate;
};

// Scene file form:
// { "name": "menu",
//   "entities": [ { "id": "cam", "name": "Main Camera", "tag": "MainCamera", "layer": "Default",
//                   "active": true, "position": [0,1,0], "rotation": [0,90,0], "scale": [1,1,1],
//                   "components": [ { "type": "Camera", "id": "camera", "enabled": true, "fieldOfView": 60 } ],
//                   "children": [ ... ] },
//                 { "prefab": "prefabs/zombie.json", "id": "z1", "name": "Zombie 1", "position": [3,0,4],
//                   "overrides": [ { "entity": "Head", "component": "Health", "fields": { "hp": 50 } } ] } ] }
SceneBlueprint ReadSceneFile(const std::string& assetPath);
// Creates the blueprint's entities in `scene` with every field and reference set,
// running no hook yet. Throws ContentError, leaving the scene without any of them; also
// when the file nests deeper than 256 levels or expands (prefabs included) past 100 000 entities.
std::vector<Entity*> BuildScene(const SceneBlueprint& blueprint, Scene& scene);
// Runs Awake, then OnEnable, for every component of the active ones among freshly
// built entities, entity by entity in creation order.
void WakeEntities(const std::vector<Entity*>& built);
// Copies a prefab under `parent` (or at the root of the active scene).
Entity* InstantiatePrefab(const Prefab& prefab, Entity* parent, const glm::vec3* position, const glm::quat* rotation);
// Loads a scene file into a scratch scene without running any hook. Empty when sound.
std::vector<std::string> ValidateSceneFile(const std::string& assetPath);
// The inspector text of a scene file: its entity tree with every component's fields.
std::string DescribeSceneFile(const std::string& assetPath);
