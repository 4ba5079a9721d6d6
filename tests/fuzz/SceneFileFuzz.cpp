// Scene and prefab files on arbitrary bytes. Each input is loaded twice through
// the engine's scene-file loader: as a scene file, and as a prefab that a fixed
// scene instances. Component types of the engine and the game's content are
// registered so that loading reaches field parsing, references and listener
// lists; a fixed prefab gives inputs something to instance and override.
#include <cstdint>
#include <string>

#include "ScratchAssets.h"
#include "engine/all/EngineTypes.h"
#include "engine/core/Assets.h"
#include "engine/core/SceneFile.h"
#include "engine/input/InputTypes.h"
#include "engine/render/particles/ParticleTypes.h"
#include "game/content/GameContentTypes.h"

namespace {

constexpr const char* kScenePath = "scenes/fuzz.json";
constexpr const char* kPrefabPath = "prefabs/fuzz.json";
constexpr const char* kInstancingScenePath = "scenes/instancing.json";

constexpr const char* kCratePrefab = R"({
  "name": "Crate",
  "components": [ { "type": "KeyTrigger", "id": "trigger", "key": "Escape",
                    "onPressed": [ { "target": {"ref": "lid"}, "component": "ParticleSystem", "operation": "Play" } ] } ],
  "children": [
    { "name": "Lid", "id": "lid", "position": [0, 1, 0],
      "components": [ { "type": "ParticleSystem", "duration": 0.5, "bursts": [ {"time": 0, "count": 4} ],
                        "startColor": {"min": "#ff0000", "max": "#00ff00ff"} } ] } ]
})";

constexpr const char* kInstancingScene = R"({
  "name": "instancing",
  "entities": [
    { "prefab": "prefabs/fuzz.json", "id": "copy", "name": "Copy", "position": [1, 2, 3] },
    { "name": "Watcher", "components": [ { "type": "KeyTrigger",
        "onPressed": [ { "target": {"ref": "copy"}, "component": "KeyTrigger", "operation": "Update" } ] } ] }
  ]
})";

void Setup(ScratchAssets& assets) {
  RegisterEngineTypes();
  RegisterInputTypes();
  RegisterParticleTypes();
  RegisterGameContentTypes();
  assets.Write("prefabs/crate.json", kCratePrefab);
  assets.Write(kInstancingScenePath, kInstancingScene);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScratchAssets& assets = ScratchAssets::Get(Setup);
  assets.Write(kScenePath, data, size);
  assets.Write(kPrefabPath, data, size);
  Assets::ClearCache();

  // A file the loader accepts must also describe, which reads every field back.
  if (ValidateSceneFile(kScenePath).empty()) DescribeSceneFile(kScenePath);
  ValidateSceneFile(kInstancingScenePath);
  return 0;
}
