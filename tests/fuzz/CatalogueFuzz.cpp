// Catalogue files on arbitrary bytes: each input is loaded as every catalogue
// type through the asset cache, as the game loads its weapons, maps and supplies.
// A bad file must fail with a ContentError (anything else escaping is a crash
// for the game); a file that loads must write back to fields that read again to
// the same values, as the inspector and the authoring aids rely on.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "ScratchAssets.h"
#include "engine/all/EngineTypes.h"
#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"
#include "engine/core/Reflection.h"
#include "game/content/GameContentTypes.h"
#include "game/content/LevelList.h"
#include "game/content/MapsList.h"
#include "game/content/SO_Map.h"
#include "game/content/SuppliesList.h"
#include "game/content/WeaponUpdatesValue.h"
#include "game/content/WeaponsList.h"

namespace {

constexpr const char* kCataloguePath = "catalogues/fuzz.json";

// Files the fuzzed catalogues may point at: a sprite, a level prefab and a map.
void Setup(ScratchAssets& assets) {
  RegisterEngineTypes();
  RegisterGameContentTypes();
  assets.Write("sprites/button.json", R"({"rect": [0, 0, 16, 8], "pivot": [0.5, 0.5], "pixelsPerUnit": 100})");
  assets.Write("prefabs/level.json", R"({"name": "Level", "children": [{"name": "PlayerSpawn"}]})");
  assets.Write("catalogues/map.json", R"({"type": "SO_Map", "mapTitle": "Ridge",
    "compaignButtonSprite": "sprites/button.json",
    "mapLevels": [{"levelTitle": "One", "LevelObject": "prefabs/level.json", "PlayerSpawnPosition": "PlayerSpawn"}]})");
}

template <class T>
void LoadAs() {
  Assets::ClearCache();
  std::shared_ptr<T> loaded;
  try {
    loaded = Assets::Load<T>(kCataloguePath);
  } catch (const ContentError&) {
    return;
  }
  const TypeInfo& type = *TypeRegistry::Get().Find<T>();
  const Json written = WriteFields(type, loaded.get());
  const std::shared_ptr<Asset> reread = type.createAsset();
  LoadContext context(kCataloguePath);
  try {
    ReadFields(type, reread.get(), written, context, "");
  } catch (const ContentError&) {
    std::abort();
  }
  if (WriteFields(type, reread.get()) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ScratchAssets::Get(Setup).Write(kCataloguePath, data, size);
  LoadAs<WeaponsList>();
  LoadAs<MapsList>();
  LoadAs<SuppliesList>();
  LoadAs<SO_Map>();
  LoadAs<WeaponUpdatesValue>();
  LoadAs<LevelList>();
  return 0;
}
