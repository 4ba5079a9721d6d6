#pragma once

#include <optional>
#include <string>
#include <vector>

// What the player or a tool asked of `duskridge` on the command line.
struct CommandLine {
  enum class Command { Play, Help, ValidateContent, DumpScene, SaveShow, SaveExport, SaveImport };
  Command command = Command::Play;
  bool headless = false;
  bool autoplay = false;
  bool windowed = false;
  bool fullscreen = false;
  bool stats = false;
  int missions = 1;
  std::optional<uint64_t> seed;
  std::string scene;  // build index or scene name; empty: the start-up scene
  int frames = -1;
  std::string screenshot;
  std::string dataDir;
  float fixedDt = 0.0f;
  std::string file;  // save export/import
};

struct ParsedCommandLine {
  CommandLine options;
  std::string error;  // empty when the arguments made sense
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
