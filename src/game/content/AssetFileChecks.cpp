/*
 * Tries out content files by loading them and turns each failure into a report line.
 * CheckAssetFiles goes kind by kind: scenes are validated and their navmesh grid measured, while
 * the other kinds are listed by folder and extension and passed to the asset loader. The loaded
 * results are dropped, since only what a load throws matters here. Report wraps each load, so one
 * broken file does not keep the rest from being checked.
 */
#include "game/content/AssetFileChecks.h"

#include <algorithm>
#include <fstream>
#include <typeindex>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"
#include "engine/core/SceneFile.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshSources.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "game/content/AssetFiles.h"

namespace {

// Runs a check, turning what it throws into a problem line.
template <class Check>
void Report(const std::string& file, Check check, ContentReport& report) {
  try {
    check();
  } catch (const ContentError& e) {
    // A ContentError's text is already a full report line, so it goes in as it is; other
    // exceptions know nothing of the file and get its name added.
    report.AddLine(e.what());
  } catch (const std::exception& e) {
    report.Add(file, "", e.what());
  }
}

// A scene builds, and the navmesh its surfaces ask for fits the baker's grid.
void CheckScene(const std::string& scene, ContentReport& report) {
  const std::vector<std::string> problems = ValidateSceneFile(scene);
  for (const std::string& problem : problems) report.AddLine(problem);
  // The bake input is read from the same scene file, so a scene with problems stops here instead
  // of failing a second time.
  if (!problems.empty()) return;
  Report(
      scene,
      [&] {
        // An empty text means the grid fits.
        if (std::string grid = BakeGridProblem(CollectBakeInput(ReadSceneFile(scene))); !grid.empty()) {
          report.Add(scene, "", grid);
        }
      },
      report);
}

void CheckScenes(const std::vector<std::string>& buildListScenes, ContentReport& report) {
  std::vector<std::string> scenes = buildListScenes;
  for (const std::string& scene : AssetFilesUnder("scenes", {".json"})) {
    // Build list scenes keep their place at the front, and a file found in the folder is added
    // only if its path is not there yet, so no scene under scenes/ is checked twice for being in
    // both.
    if (std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) scenes.push_back(scene);
  }
  for (const std::string& scene : scenes) CheckScene(scene, report);
}

// Controllers name their states; clips do not.
bool IsAnimatorController(const std::string& file) {
  std::ifstream in(Assets::Resolve(file));
  // Parsing with exceptions off turns malformed JSON into a discarded value, which is no object.
  // Such a file is then loaded as a clip, and what that load throws is reported.
  const Json doc = Json::parse(in, nullptr, false);
  return doc.is_object() && doc.contains("states");
}

void LoadEach(const std::vector<std::string>& files, std::type_index type, ContentReport& report) {
  for (const std::string& file : files)
    Report(
        file, [&] { Assets::Load(type, file); }, report);
}

void CheckAnimations(ContentReport& report) {
  for (const std::string& file : AssetFilesUnder("animations", {".json"})) {
    // Both kinds share the folder and extension, so the type is chosen per file, which LoadEach
    // cannot do.
    const std::type_index type = IsAnimatorController(file) ? std::type_index(typeid(AnimatorController))
                                                            : std::type_index(typeid(AnimationClip));
    Report(
        file, [&] { Assets::Load(type, file); }, report);
  }
}

}  // namespace

void CheckAssetFiles(const std::vector<std::string>& buildListScenes, ContentReport& report) {
  CheckScenes(buildListScenes, report);
  CheckAnimations(report);
  LoadEach(AssetFilesUnder("audio", {".json", ".wav"}), typeid(AudioClip), report);
  LoadEach(AssetFilesUnder("materials", {".json"}), typeid(Material), report);
  LoadEach(AssetFilesUnder("textures", {".json", ".png", ".jpg", ".jpeg"}), typeid(Texture), report);
  LoadEach(AssetFilesUnder("sprites", {".json"}), typeid(Sprite), report);
  LoadEach(AssetFilesUnder("fonts", {".ttf"}), typeid(Font), report);
}
