#include "app/CommandLine.h"

#include <charconv>
#include <stdexcept>

namespace {

template <class N>
bool ParseNumber(const std::string& text, N& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  ParsedCommandLine Run() {
    ParsedCommandLine result;
    CommandLine& o = result.options;
    while (error_.empty() && i_ < args_.size()) {
      const std::string arg = args_[i_++];
      if (arg == "--help" || arg == "-h") o.command = CommandLine::Command::Help;
      else if (arg == "--headless") o.headless = true;
      else if (arg == "--autoplay") o.autoplay = true;
      else if (arg == "--windowed") o.windowed = true;
      else if (arg == "--fullscreen") o.fullscreen = true;
      else if (arg == "--stats") o.stats = true;
      else if (arg == "--validate-content") o.command = CommandLine::Command::ValidateContent;
      else if (arg == "--missions") Number(arg, o.missions, 1);
      else if (arg == "--frames") Number(arg, o.frames, 1);
      else if (arg == "--seed") Seed(arg, o);
      else if (arg == "--fixed-dt") FixedDt(arg, o);
      else if (arg == "--scene") o.scene = Value(arg);
      else if (arg == "--screenshot") o.screenshot = Value(arg);
      else if (arg == "--data-dir") o.dataDir = Value(arg);
      else if (arg == "--dump-scene") {
        o.command = CommandLine::Command::DumpScene;
        o.scene = Value(arg);
      } else if (arg == "save") Save(o);
      else error_ = "unknown argument \"" + arg + "\"";
    }
    if (error_.empty() && o.windowed && o.fullscreen) error_ = "--windowed and --fullscreen exclude each other";
    if (error_.empty() && !o.screenshot.empty() && o.frames < 0) o.frames = 1;
    result.error = error_;
    return result;
  }

 private:
  std::string Value(const std::string& flag) {
    if (i_ >= args_.size()) {
      error_ = flag + " needs a value";
      return {};
    }
    return args_[i_++];
  }
  void Number(const std::string& flag, int& out, int minimum) {
    std::string text = Value(flag);
    if (!error_.empty()) return;
    if (!ParseNumber(text, out) || out < minimum) {
      error_ = flag + " needs a whole number of at least " + std::to_string(minimum) + ", not \"" + text + "\"";
    }
  }
  void Seed(const std::string& flag, CommandLine& o) {
    std::string text = Value(flag);
    uint64_t seed = 0;
    if (error_.empty() && !ParseNumber(text, seed)) error_ = flag + " needs a whole number, not \"" + text + "\"";
    o.seed = seed;
  }
  void FixedDt(const std::string& flag, CommandLine& o) {
    std::string text = Value(flag);
    if (!error_.empty()) return;
    try {
      size_t used = 0;
      o.fixedDt = std::stof(text, &used);
      if (used != text.size() || !(o.fixedDt > 0.0f && o.fixedDt <= 1.0f)) throw std::invalid_argument(text);
    } catch (const std::exception&) {
      error_ = flag + " needs seconds per frame between 0 and 1, not \"" + text + "\"";
    }
  }
  void Save(CommandLine& o) {
    std::string verb = Value("save");
    if (!error_.empty()) return;
    if (verb == "show") {
      o.command = CommandLine::Command::SaveShow;
    } else if (verb == "export" || verb == "import") {
      o.command = verb == "export" ? CommandLine::Command::SaveExport : CommandLine::Command::SaveImport;
      o.file = Value("save " + verb);
    } else {
      error_ = "save takes show, export FILE or import FILE, not \"" + verb + "\"";
    }
  }

  const std::vector<std::string>& args_;
  size_t i_ = 0;
  std::string error_;
};

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) { return Parser(args).Run(); }

std::string UsageText() {
  return R"(Dusk Ridge - a first-person zombie sniper game.

Usage: duskridge [options]
       duskridge save show | save export FILE | save import FILE

Options:
  --help               show this text
  --headless           run without a window or a sound device
  --autoplay           let the built-in player drive the game
  --missions N         missions the autoplay player plays (default 1)
  --seed N             seed the game's random source
  --scene N|NAME       start in this scene (build index or name, e.g. gallery, sandbox)
  --frames N           stop after N frames
  --screenshot FILE    render offscreen and write the last frame as PNG
  --windowed           open in a window
  --fullscreen         open full screen
  --stats              print frame timings (mean, worst, p99) every second and for the run
  --fixed-dt S         advance S seconds per frame instead of wall time (headless: 1/60)
  --data-dir DIR       keep progress and settings in DIR
  --validate-content   check every scene, prefab and catalogue; exit 1 on any problem
  --dump-scene N|NAME  print a scene's entities and component fields

Saves:
  save show            print every field of the player record
  save export FILE     write the stored player record (XML) to FILE
  save import FILE     check FILE and store it as the player record (the old one is backed up)

Progress lives in $XDG_DATA_HOME/duskridge (or ~/.local/share/duskridge) unless --data-dir says otherwise.
)";
}
