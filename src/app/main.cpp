// duskridge: the game, and its tools on the same start-up path.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AdsSetup.h"
#include "app/AssetsLocation.h"
#include "app/CommandLine.h"
#include "app/CommandLineTargets.h"
#include "app/FrameLoop.h"
#include "app/GameSetup.h"
#include "app/MenuTour.h"
#include "app/MissionAutoplay.h"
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
#include "game/ads/ProductInfo.h"
#include "game/frontend/MissionChoice.h"
#include "game/promo/InhouseAdsHandler.h"
#include "platform/clock/WallClock.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/PackageId.h"
#include "platform/random/Random.h"

namespace {

// Returns the exit status for the process: 1 when at least one problem was listed, 0 otherwise.
// Two problems print two lines and then "2 content problem(s)".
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
    // Only ContentError is handled below; any other exception from the constructor passes through
    // to the caller.
    return std::make_unique<Engine>(Engine::Options{.assetsRoot = assetsFolder, .dataFolder = options.dataDir});
  } catch (const ContentError& e) {
    // Writes to stdout with the same closing count as ValidateContentCommand, so the listing has
    // one shape whether the problem stopped the engine or was found after it started.
    if (options.command == CommandLine::Command::ValidateContent) {
      std::cout << e.what() << "\n1 content problem(s)\n";
    } else {
      std::cerr << "duskridge: cannot start: " << e.what() << "\n";
    }
    // A null engine tells main to end with status 1; the message has already been printed here.
    return nullptr;
  }
}

// Any standard exception, from finding the scene's path or from describing the file, becomes one
// line on stderr and status 1, which keeps stdout for the description alone.
int DumpSceneCommand(const std::string& scene) {
  try {
    std::cout << DescribeSceneFile(ScenePathOf(scene));
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "duskridge: " << e.what() << "\n";
    return 1;
  }
}

// Status 2 marks a command line that cannot be carried out, as distinct from the 1 returned when a
// run itself fails.
int RefuseArguments(const std::string& problem) {
  std::cerr << "duskridge: " << problem << " (see duskridge --help)\n";
  return 2;
}

// The mission player drives runs that start in the game's own scenes (the build list);
// a scene outside it (the sandbox, the gallery) keeps its own demo player.
bool PlaysMissions(const CommandLine& options, const std::string& scene) {
  if (!options.autoplay) return false;
  // No scene named means the default start, which counts as one of the game's own scenes.
  if (scene.empty()) return true;
  // The scene may arrive as a build index in text, as PlayCommand passes for a chosen mission, so
  // it is turned into a path before it is compared with the build list.
  const std::string path = ScenePathOf(scene);
  for (int i = 0; i < SceneManager::sceneCountInBuildSettings(); ++i) {
    if (SceneManager::ScenePathByBuildIndex(i) == path) return true;
  }
  return false;
}

// Null means that no mission player drives this run; PlayCommand tests for that to choose the
// callbacks, the frame limit and the exit status.
std::unique_ptr<MissionAutoplay> MakeMissionPlayer(const CommandLine& options, const std::string& scene) {
  if (!PlaysMissions(options, scene)) return nullptr;
  return std::make_unique<MissionAutoplay>(
      MissionAutoplay::Settings{.goal = options.autoplayGoal,
                                .missions = options.missions,
                                .picturesFolder = options.shotsDir,
                                .print = [](const std::string& line) { std::cout << line << std::endl; }});
}

// Sets process-wide state, loads the start scene, wires the frame callbacks and turns the outcome
// into an exit status. The player and the tour are owned by this function and outlive RunFrames,
// which is why the callbacks can hold plain pointers to them.
int PlayCommand(Engine& engine, const CommandLine& options, const std::string& notSaved) {
  // Seeding comes before the scene loads, so numbers drawn from the default generator during
  // loading follow the seed too.
  if (options.seed) platform::DefaultRandom().Seed(*options.seed);
  platform::device::SetRunningPackageId(std::string{ProductInfo::PackageName});
  if (options.promoUrl) InhouseAdsHandler::SetDescriptorUrlOverride(*options.promoUrl);
  // The option is in seconds and the clock's offset in ticks, hence the multiplication.
  platform::WallClock::SetOffset(options.clockOffsetSeconds * static_cast<int64_t>(platform::WallClock::TicksPerSecond));
  ConfigureAds(options, engine.dataFolder());
  if (options.mission) MissionChoice::ChooseCampaignLevel(options.mission->map, options.mission->level);
  // A chosen mission wins over a scene named in the options; its build index is passed on as text.
  const std::string scene =
      options.mission ? std::to_string(MissionChoice::SceneIndexOf(options.mission->map)) : options.scene;
  if (!LoadStartScene(scene)) return 1;
  const std::unique_ptr<MissionAutoplay> player = MakeMissionPlayer(options, scene);
  const std::unique_ptr<MenuTour> tour =
      options.tourDir.empty() ? nullptr
                              : std::make_unique<MenuTour>(options.tourDir, [](const std::string& line) {
                                  std::cout << line << std::endl;
                                });
  // Only a player at a window gets a browser; every other run records the links it opens.
  if (!options.headless && !options.autoplay && options.screenshot.empty() &&
      options.tourDir.empty()) {
    platform::device::SetLinkMode(platform::device::LinkMode::Open);
  }
  if (!notSaved.empty()) UnsavedProgressNotice::ReportFailedWrite(notSaved);
  RunOptions run;
  // Pictures need frames drawn: offscreen when there is no window.
  run.headless = options.headless && options.shotsDir.empty() && !tour;
  run.pictures = !options.shotsDir.empty() || tour;
  run.windowed = options.windowed;
  run.fullscreen = options.fullscreen;
  run.stats = options.stats;
  // True when autoplay was asked for in a scene the mission player does not drive.
  const bool demoAutoplay = options.autoplay && !player;
  // A count given in the options is used as it stands, 0 included, since only a negative one means
  // unset. A headless demo run without a count gets 600 frames, which is 10 seconds of game time
  // at the default step of 1/60. Mission runs get -1 and end through the finished callback
  // instead.
  run.frames = options.frames >= 0 ? options.frames : (options.headless && demoAutoplay ? 600 : -1);
  run.screenshot = options.screenshot;
  // Headless frames come as fast as the machine goes; give each one a display frame's worth of game time.
  run.fixedDt = options.fixedDt > 0.0f ? options.fixedDt : (options.headless ? 1.0f / 60.0f : 0.0f);
  run.renderScale = options.renderScale;
  run.width = options.width;
  run.height = options.height;
  run.onEvent = [](const SDL_Event& event) { SdlInput::Feed(event); };
  // Headless runs leave beforeFrame empty, so the wrappers below must test it before calling it.
  if (!options.headless) {
    run.beforeFrame = [] {
      SdlInput::SyncTextInput();
      SdlInput::SyncPointerCapture();
    };
    SdlInput::StartGamepads();
  }
  if (player) {
    // The capture copies the current beforeFrame before the assignment replaces it, so the
    // window's input sync still runs ahead of the player. Calling an empty std::function would
    // throw, hence the test.
    run.beforeFrame = [player = player.get(), window = run.beforeFrame] {
      if (window) window();
      player->BeforeFrame();
    };
    run.afterStep = [player = player.get()](const Display& display) { player->AfterStep(display); };
    run.finished = [player = player.get()] { return player->finished(); };
  }
  if (tour) {
    // Chains onto the hook set so far in the same way, so input is synced before the tour acts.
    run.beforeFrame = [tour = tour.get(), window = run.beforeFrame] {
      if (window) window();
      tour->BeforeFrame();
    };
    run.afterStep = [tour = tour.get()](const Display& display) { tour->AfterStep(display); };
    run.finished = [tour = tour.get()] { return tour->finished(); };
  }
  const int result = RunFrames(engine, run);
  if (tour) std::cout << "tour: " << tour->picturesWritten() << " pictures in " << options.tourDir << std::endl;
  SdlInput::StopGamepads();
  if (options.headless) {
    std::cout << "duskridge: ran " << Time::frameCount() << " frames headless in scene \""
              << SceneManager::GetActiveScene().name << "\"\n";
  }
  // A failure from RunFrames is passed on unchanged; only a success is turned into 1, for instance
  // when the frame limit ran out before the missions had ended.
  if (result == 0 && player && !player->allEnded()) return 1;
  if (result == 0 && tour && tour->picturesWritten() == 0) return 1;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) return RefuseArguments(parsed.error);
  const CommandLine& options = parsed.options;
  // Help is answered before the assets are looked up, so it works without an assets folder.
  if (options.command == CommandLine::Command::Help) {
    std::cout << UsageText();
    return 0;
  }
  const AssetsLocation assets = FindAssetsFolder(options.assetsDir, ProgramFile(argv[0]));
  if (!assets.error.empty()) return RefuseArguments(assets.error);
  // Registration and the choice of audio backend both come before the engine is constructed.
  RegisterAllTypes();
  if (options.headless) AudioSystem::UseNullBackend();
  // Owns the engine until main returns; the commands below only borrow it.
  const std::unique_ptr<Engine> started = StartEngine(options, assets.folder);
  if (!started) return 1;
  Engine& engine = *started;
  // A bad target is refused with status 2 before the player store is opened.
  if (std::string problem = CheckCommandLineTargets(options); !problem.empty()) return RefuseArguments(problem);
  InstallEngineServices(engine);
  // These commands return here, so they run without opening the player store.
  switch (options.command) {
    case CommandLine::Command::ValidateContent: return ValidateContentCommand();
    case CommandLine::Command::DumpScene: return DumpSceneCommand(options.scene);
    default: break;
  }
  const bool tool = options.command == CommandLine::Command::SaveShow ||
                    options.command == CommandLine::Command::SaveExport ||
                    options.command == CommandLine::Command::SaveImport;
  // A save command counts as a tool even if a tour folder is also given.
  const StoreUse use = tool ? StoreUse::Tool : options.tourDir.empty() ? StoreUse::Game : StoreUse::Tour;
  const PlayerStoreOpening store = OpenPlayerStore(engine, use);
  if (!store.usable) return 1;
  switch (options.command) {
    case CommandLine::Command::SaveShow: return SaveShow(std::cout, store.movedAside);
    case CommandLine::Command::SaveExport: return SaveExport(options.file, std::cout, store.movedAside);
    case CommandLine::Command::SaveImport: return SaveImport(options.file, std::cout);
    // Every command not handled above ends up playing the game.
    default: return PlayCommand(engine, options, store.notSaved);
  }
}
