/*
 * Walks the content on disk and gathers every problem into one ContentReport instead of stopping
 * at the first. ValidateContent drives the steps: the build list gives the scene paths and the
 * number of mission scenes, then asset files, prefabs and catalogues are checked in turn. Each
 * catalogue goes from LoadCatalogueFile to CheckCatalogue, which also collects the weapon lists
 * that CheckWeaponListPair compares once the walk is over. Loads that may throw run inside
 * ReportLoadFailure, so one bad file does not hide the next. The report and the PrefabProbe are
 * shared by reference between the steps.
 */
#include "game/content/ContentValidation.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"
#include "engine/core/SceneFile.h"
#include "game/content/AssetFileChecks.h"
#include "game/content/AssetFiles.h"
#include "game/content/CatalogueChecks.h"
#include "game/content/ContentReport.h"
#include "game/content/GameContent.h"
#include "game/content/PrefabProbe.h"

namespace {

constexpr const char* kBuildList = "build.json";
constexpr const char* kCatalogues = "catalogues";
constexpr const char* kPrefabs = "prefabs";
constexpr size_t kScenesBeforeMissions = 2;  // start-up and menu

std::optional<Json> ReadJson(const std::string& assetPath, ContentReport& report) {
  std::ifstream in(Assets::Resolve(assetPath));
  if (!in) {
    report.Add(assetPath, "", "expected a readable file");
    return std::nullopt;
  }
  // The last argument turns exceptions off: malformed text gives a discarded value, tested below,
  // instead of a throw.
  Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    report.Add(assetPath, "", "expected well-formed JSON");
    return std::nullopt;
  }
  return doc;
}

// The build list's scene paths; none when the list itself is unreadable.
std::optional<std::vector<std::string>> ReadBuildList(ContentReport& report) {
  std::optional<Json> doc = ReadJson(kBuildList, report);
  if (!doc) return std::nullopt;
  // The order matters: `contains` guards the lookup, because operator[] on a mutable document
  // would insert a missing key as null.
  if (!doc->is_object() || !doc->contains("scenes") || !(*doc)["scenes"].is_array()) {
    report.Add(kBuildList, "/scenes", "expected an array of scene paths");
    return std::nullopt;
  }
  std::vector<std::string> scenes;
  const Json& list = (*doc)["scenes"];
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].is_string()) {
      scenes.push_back(list[i].get<std::string>());
    } else {
      // A bad entry is reported under its index in the file and left out of the result, so five
      // entries with one number among them give four scenes.
      report.Add(kBuildList, "/scenes/" + std::to_string(i), "expected a scene path");
    }
  }
  // A short list is reported but still returned, so its scenes can be checked; the caller has to
  // test the size again before subtracting.
  if (scenes.size() < kScenesBeforeMissions) {
    report.Add(kBuildList, "/scenes",
               "expected the start-up and menu scenes before the mission scenes, found " +
                   std::to_string(scenes.size()) + " scenes");
  }
  return scenes;
}

// Runs a load, turning what it throws into a problem line.
template <class Load>
void ReportLoadFailure(const std::string& file, Load load, ContentReport& report) {
  try {
    load();
  } catch (const ContentError& e) {
    // A ContentError's text is taken as a complete report line, while other standard exceptions
    // carry no file and get it added below.
    report.AddLine(e.what());
  } catch (const std::exception& e) {
    report.Add(file, "", e.what());
  }
}

// Only the throw matters here; the built root is ignored. Each prefab has its own guarded call, so
// the loop goes on after a failure.
void CheckPrefabs(PrefabProbe& probe, ContentReport& report) {
  for (const std::string& prefab : AssetFilesUnder(kPrefabs, {".json"})) {
    ReportLoadFailure(
        prefab, [&] { probe.Build(prefab); }, report);
  }
}

// The catalogue asset of a file, loaded as the type its "type" field names.
std::shared_ptr<Asset> LoadCatalogueFile(const std::string& path, ContentReport& report) {
  // The file is parsed here just to learn its type; Assets::Load then loads it by path. Null means
  // a problem was already reported.
  std::optional<Json> doc = ReadJson(path, report);
  if (!doc) return nullptr;
  if (!doc->is_object() || !doc->contains("type") || !(*doc)["type"].is_string()) {
    report.Add(path, "/type", "expected the name of the catalogue's type (MapsList, SO_Map, WeaponsList, ...)");
    return nullptr;
  }
  const std::string typeName = (*doc)["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::Get().Find(typeName);
  // Being registered is not enough: a type without `createAsset` cannot be loaded as a catalogue
  // and is reported like an unknown name.
  if (!type || !type->createAsset) {
    report.Add(path, "/type", "expected a catalogue type, found \"" + typeName + "\"");
    return nullptr;
  }
  // Stays null when the load throws, which makes the caller skip the rules for this file.
  std::shared_ptr<Asset> asset;
  ReportLoadFailure(
      path, [&] { asset = Assets::Load(type->type, path); }, report);
  return asset;
}

// Runs the rules of the catalogue's type; weapon lists are kept for the checks across lists.
void CheckCatalogue(const std::shared_ptr<Asset>& asset, int missionScenes, PrefabProbe& probe,
                    std::vector<std::shared_ptr<WeaponsList>>& weaponLists, ContentReport& report) {
  // Asset types outside this chain, such as LevelList, get no further rules; having loaded is
  // their whole check.
  if (auto weapons = std::dynamic_pointer_cast<WeaponsList>(asset)) {
    CheckWeaponsList(*weapons, report);
    weaponLists.push_back(weapons);
  } else if (auto supplies = std::dynamic_pointer_cast<SuppliesList>(asset)) {
    CheckSuppliesList(*supplies, report);
  } else if (auto maps = std::dynamic_pointer_cast<MapsList>(asset)) {
    CheckMapsList(*maps, missionScenes, probe, report);
  } else if (auto map = std::dynamic_pointer_cast<SO_Map>(asset)) {
    CheckMap(*map, probe, report);
  }
}

// Weapon-list names are part of stored progress keys: two lists sharing a name
// would share every upgrade. The player has one primary and one secondary slot.
void CheckWeaponListPair(const std::vector<std::shared_ptr<WeaponsList>>& lists, ContentReport& report) {
  // With j below i each pair is compared once and the later list is blamed. Three Primary lists
  // give three type lines: (1,0), (2,0) and (2,1).
  for (size_t i = 0; i < lists.size(); ++i) {
    for (size_t j = 0; j < i; ++j) {
      if (lists[j]->name == lists[i]->name) {
        report.Add(lists[i]->path, "/name",
                   "expected a name no other weapon list uses, \"" + lists[i]->name + "\" is also the name of " +
                       lists[j]->path);
      }
      if (lists[j]->weaponType == lists[i]->weaponType) {
        report.Add(lists[i]->path, "/weaponType",
                   "expected one Primary and one Secondary weapon list, " + lists[j]->path + " has the same type");
      }
    }
  }
  // The pair loop finds only duplicates, so absence needs its own pass. With no lists at all this
  // adds two lines, filed under the folder since there is no file to name.
  for (WeaponType type : {WeaponType::Primary, WeaponType::Secondary}) {
    bool present = std::any_of(lists.begin(), lists.end(), [type](auto& l) { return l->weaponType == type; });
    if (!present) {
      report.Add(kCatalogues, "",
                 std::string("expected a ") + (type == WeaponType::Primary ? "Primary" : "Secondary") +
                     " weapon list, found none");
    }
  }
}

void CheckShippedWeaponList(const char* path, WeaponType expected, std::shared_ptr<WeaponsList> (*load)(),
                            ContentReport& report) {
  ReportLoadFailure(
      path,
      [&] {
        // Catches swapped files: one list of each type satisfies CheckWeaponListPair even when
        // each sits at the other's path.
        if (load()->weaponType != expected) {
          report.Add(path, "/weaponType",
                     std::string("expected ") + (expected == WeaponType::Primary ? "Primary" : "Secondary") +
                         ", the slot the game fills from this file");
        }
      },
      report);
}

// The catalogues the game reads by fixed path exist and load as their types.
void CheckShippedCatalogues(ContentReport& report) {
  // The folder walk cannot notice a file that is absent, so the fixed paths are loaded by name
  // through the same accessors the game has.
  ReportLoadFailure(
      GameContent::kMapsPath, [] { GameContent::Maps(); }, report);
  ReportLoadFailure(
      GameContent::kSuppliesPath, [] { GameContent::Supplies(); }, report);
  CheckShippedWeaponList(GameContent::kPrimaryWeaponsPath, WeaponType::Primary, &GameContent::PrimaryWeapons, report);
  CheckShippedWeaponList(GameContent::kSecondaryWeaponsPath, WeaponType::Secondary, &GameContent::SecondaryWeapons,
                         report);
}

}  // namespace

std::vector<std::string> ValidateContent() {
  ContentReport report;
  std::optional<std::vector<std::string>> scenes = ReadBuildList(report);
  // -1 means the count is unknown, which differs from 0, a list holding just the start-up and menu
  // scenes.
  int missionScenes = -1;
  // Runs even without a build list; an empty scene list then stands in for it.
  CheckAssetFiles(scenes ? *scenes : std::vector<std::string>{}, report);
  // The sizes are unsigned, so subtracting from a shorter list would wrap round. Five scenes give
  // three mission scenes.
  if (scenes && scenes->size() >= kScenesBeforeMissions) {
    missionScenes = static_cast<int>(scenes->size() - kScenesBeforeMissions);
  }
  PrefabProbe probe;
  CheckPrefabs(probe, report);
  std::vector<std::shared_ptr<WeaponsList>> weaponLists;
  for (const std::string& path : AssetFilesUnder(kCatalogues, {".json"})) {
    if (std::shared_ptr<Asset> asset = LoadCatalogueFile(path, report)) {
      CheckCatalogue(asset, missionScenes, probe, weaponLists, report);
    }
  }
  CheckShippedCatalogues(report);
  // Has to follow the loop above, which fills `weaponLists`.
  CheckWeaponListPair(weaponLists, report);
  return report.lines();
}
