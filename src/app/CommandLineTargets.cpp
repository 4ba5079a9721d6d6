/*
 * Checks parsed options against the disk, the build list and the mission catalogue. Each helper
 * returns an empty text when its option is unset or fine and a full message otherwise, and the
 * first message in the list's order is the one returned.
 */
#include "app/CommandLineTargets.h"

#include <filesystem>
#include <optional>

#include "app/GameSetup.h"
#include "engine/core/SceneManager.h"
#include "game/frontend/MissionChoice.h"

namespace {

namespace fs = std::filesystem;

std::string CheckScene(const std::string& flag, const std::string& scene) {
  if (scene.empty() || !ScenePathOf(scene).empty()) return {};
  const int count = SceneManager::sceneCountInBuildSettings();
  if (std::isdigit(static_cast<unsigned char>(scene[0]))) {
    // Indexes start at 0, so with 5 scenes the message reads "0 to 4".
    return flag + " " + scene + ": no scene has that build index (the build list has " + std::to_string(count) +
           " scenes, 0 to " + std::to_string(count - 1) + ")";
  }
  return flag + " " + scene + ": no scene of that name in the build list or under assets/scenes";
}

std::string CheckMission(const std::optional<MissionPick>& mission) {
  if (!mission) return {};
  const std::string problem = MissionChoice::Problem(mission->map, mission->level);
  if (problem.empty()) return {};
  return "--mission " + std::to_string(mission->map) + ":" + std::to_string(mission->level) + ": " + problem;
}

std::string CheckDataFolder(const std::string& folder) {
  std::error_code ec;
  // A folder that doesn't exist yet passes; only something other than a folder in its place is
  // refused.
  if (folder.empty() || !fs::exists(folder, ec) || fs::is_directory(folder, ec)) return {};
  return "--data-dir " + folder + ": is a file, not a folder";
}

// A folder pictures go to: made when missing, so only a file in its place is refused.
std::string CheckPicturesFolder(const std::string& flag, const std::string& folder) {
  std::error_code ec;
  if (folder.empty() || !fs::exists(folder, ec) || fs::is_directory(folder, ec)) return {};
  return flag + " " + folder + ": is a file, not a folder";
}

// A file the program will write or read: its folder exists and it is not a folder itself.
std::string CheckFile(const std::string& flag, const std::string& file) {
  if (file.empty()) return {};
  std::error_code ec;
  if (fs::is_directory(file, ec)) return flag + " " + file + ": is a folder, not a file";
  // Made absolute first because a bare "shot.png" has an empty parent path, which is no folder;
  // this way its parent is the working directory.
  const fs::path folder = fs::absolute(file, ec).parent_path();
  if (!fs::is_directory(folder, ec)) return flag + " " + file + ": the folder " + folder.string() + " does not exist";
  return {};
}

}  // namespace

std::string CheckCommandLineTargets(const CommandLine& options) {
  // One scene field and one file field each serve two commands, so the flag to name in a message
  // is worked out from the command.
  const char* sceneFlag = options.command == CommandLine::Command::DumpScene ? "--dump-scene" : "--scene";
  const char* saveFlag = options.command == CommandLine::Command::SaveExport ? "save export" : "save import";
  // All the checks run while this list is built, before the loop looks at the first result.
  for (const std::string& problem :
       {CheckScene(sceneFlag, options.scene), CheckMission(options.mission), CheckDataFolder(options.dataDir),
        CheckPicturesFolder("--shots", options.shotsDir), CheckPicturesFolder("--tour", options.tourDir),
        CheckFile("--screenshot", options.screenshot),
        CheckFile(saveFlag, options.file)}) {
    if (!problem.empty()) return problem;
  }
  return {};
}
