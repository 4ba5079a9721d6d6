#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the player or a tool asked of `duskridge` on the command line. The parser checks
// each value's form (numbers in range, scene names that are names, paths that are not
// empty); what needs the disk (does the scene exist, is the folder a folder) is checked by
// `CheckCommandLineTargets` before anything is opened.
// A mission by its map and level, as `--mission MAP:LEVEL` names it.
struct MissionPick {
  int map = 0;
  int level = 0;
};

struct CommandLine {
  enum class Command { Play, Help, ValidateContent, DumpScene, SaveShow, SaveExport, SaveImport };
  // What the autoplay player sets out to do in a mission: win it, shoot a human, or
  // stand by until an enemy kills one.
  enum class AutoplayGoal { Win, ShootHuman, Idle };
  Command command = Command::Play;
  bool headless = false;
  bool autoplay = false;
  AutoplayGoal autoplayGoal = AutoplayGoal::Win;
  std::string shotsDir;  // the autoplay's pictures of each moment of a mission; empty: none
  std::string tourDir;   // pictures of every menu page, panel and dialog; empty: no tour
  bool windowed = false;
  bool fullscreen = false;
  bool stats = false;
  int missions = 1;
  std::optional<uint64_t> seed;
  std::string scene;                   // build index or scene name; empty: the start-up scene
  std::optional<MissionPick> mission;  // a campaign level to open at once
  int frames = -1;
  std::string screenshot;
  std::string dataDir;
  std::string assetsDir;  // empty: found beside the program (see AssetsLocation.h)
  float fixedDt = 0.0f;
  float renderScale = 1.0f;  // fraction of the window's size the 3D view is drawn at
  int width = 1280;          // the window's (or offscreen frame's) size in pixels
  int height = 720;
  std::string ads;    // the simulated ad networks' settings (fill=..,latency=..,fail=..,seed=..)
  bool noAds = false;  // no ads at all: the triggers do nothing, ad-only rewards are not offered
  int64_t clockOffsetSeconds = 0;  // the game's wall clock runs this far from the device's
  std::optional<std::string> promoUrl;  // the cross-promotion descriptor's address
  std::string file;          // save export/import
};

struct ParsedCommandLine {
  CommandLine options;
  std::string error;  // empty when the arguments made sense
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
