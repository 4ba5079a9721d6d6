// duskridge: the game, and its tools on the same start-up path.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AssetsLocation.h"
#include "app/CommandLine.h"
#include "app/CommandLineTargets.h"
#include "app/FrameLoop.h"
#include "app/GameSetup.h"
#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/SdlInput.h"
#include "game/content/ContentValidation.h"
#include "game/core/SaveCommands.h"
#include "game/core/UnsavedProgressNotice.h"
#include "game/frontend/MissionChoice.h"
#include "platform/random/Random.h"

namespace {

int ValidateContentCommand() {
  const auto problems = ValidateContent();
  for (const auto& problem : problems) std::cout << problem << "\n";
  if (!problems.empty()) {
    std::cout << problems.size() << " content problem(s)\n";
    return 1;
  }
  std::cout << "content ok\n";
  return 0;
}

// Start-up content the engine reads itself (layers.json) stops the program when it is bad;
// --validate-content lists it as its one problem.
std::unique_ptr<Engine> StartEngine(const CommandLine& options, const std::filesystem::path& assetsFolder) {
  try {
    return std::make_unique<Engine>(Engine::Options{.assetsRoot = assetsFolder, .dataFolder = options.dataDir});
  } catch (const ContentError& e) {
    if (options.command == CommandLine::Command::ValidateContent) {
      std::cout << e.what() << "\n1 content problem(s)\n";
    } else {
      std::cerr << "duskridge: cannot start: " << e.what() << "\n";
    }
    return nullptr;
  }
}

int DumpSceneCommand(const std::string& scene) {
  try {
    std::cout << DescribeSceneFile(ScenePathOf(scene));
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "duskridge: " << e.what() << "\n";
    return 1;
  }
}

int RefuseArguments(const std::string& problem) {
  std::cerr << "duskridge: " << problem << " (see duskridge --help)\n";
  return 2;
}

int PlayCommand(Engine& engine, const CommandLine& options, const std::string& notSaved) {
  if (options.seed) platform::DefaultRandom().Seed(*options.seed);
  if (options.autoplay) {
    std::cout << "duskridge: the autoplay player arrives with the missions; running the scene without it "
                 "for now.\n";
  }
  if (options.mission) MissionChoice::ChooseCampaignLevel(options.mission->map, options.mission->level);
  const std::string scene =
      options.mission ? std::to_string(MissionChoice::SceneIndexOf(options.mission->map)) : options.scene;
  if (!LoadStartScene(scene)) return 1;
  if (!notSaved.empty()) UnsavedProgressNotice::ReportFailedWrite(notSaved);
  RunOptions run;
  run.headless = options.headless;
  run.windowed = options.windowed;
  run.fullscreen = options.fullscreen;
  run.stats = options.stats;
  run.frames = options.frames >= 0 ? options.frames : (options.headless && options.autoplay ? 600 : -1);
  run.screenshot = options.screenshot;
  // Headless frames come as fast as the machine goes; give each one a display frame's worth of game time.
  run.fixedDt = options.fixedDt > 0.0f ? options.fixedDt : (options.headless ? 1.0f / 60.0f : 0.0f);
  run.renderScale = options.renderScale;
  run.onEvent = [](const SDL_Event& event) { SdlInput::Feed(event); };
  if (!options.headless) {
    run.beforeFrame = [] {
      SdlInput::SyncTextInput();
      SdlInput::SyncPointerCapture();
    };
    SdlInput::StartGamepads();
  }
  const int result = RunFrames(engine, run);
  SdlInput::StopGamepads();
  if (options.headless) {
    std::cout << "duskridge: ran " << Time::frameCount() << " frames headless in scene \""
              << SceneManager::GetActiveScene().name << "\"\n";
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) return RefuseArguments(parsed.error);
  const CommandLine& options = parsed.options;
  if (options.command == CommandLine::Command::Help) {
    std::cout << UsageText();
    return 0;
  }
  const AssetsLocation assets = FindAssetsFolder(options.assetsDir, ProgramFile(argv[0]));
  if (!assets.error.empty()) return RefuseArguments(assets.error);
  RegisterAllTypes();
  if (options.headless) AudioSystem::UseNullBackend();
  const std::unique_ptr<Engine> started = StartEngine(options, assets.folder);
  if (!started) return 1;
  Engine& engine = *started;
  if (std::string problem = CheckCommandLineTargets(options); !problem.empty()) return RefuseArguments(problem);
  InstallEngineServices(engine);
  switch (options.command) {
    case CommandLine::Command::ValidateContent: return ValidateContentCommand();
    case CommandLine::Command::DumpScene: return DumpSceneCommand(options.scene);
    default: break;
  }
  const bool tool = options.command == CommandLine::Command::SaveShow ||
                    options.command == CommandLine::Command::SaveExport ||
                    options.command == CommandLine::Command::SaveImport;
  const PlayerStoreOpening store = OpenPlayerStore(engine, tool ? StoreUse::Tool : StoreUse::Game);
  if (!store.usable) return 1;
  switch (options.command) {
    case CommandLine::Command::SaveShow: return SaveShow(std::cout, store.movedAside);
    case CommandLine::Command::SaveExport: return SaveExport(options.file, std::cout, store.movedAside);
    case CommandLine::Command::SaveImport: return SaveImport(options.file, std::cout);
    default: return PlayCommand(engine, options, store.notSaved);
  }
}
