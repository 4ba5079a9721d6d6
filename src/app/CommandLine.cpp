/*
 * Turns the argument list into a CommandLine or the first error met. The handlers share a cursor
 * and an error text: each takes its own value from the list, checks its form and writes a field,
 * and an error ends the loop. Rules between options are tested after the loop, so they hold
 * whichever flag comes first. The options come back even with an error, perhaps half filled, so a
 * caller must look at the error before using them.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "platform/adsim/AdSimSettings.h"
#include "platform/device/LinkAddress.h"

namespace {

constexpr int kMaxMissions = 10000;
constexpr int kMinSide = 160;
constexpr int kMaxSide = 8192;
// The product is 3,162,240,000, too large for a 32-bit int, hence the LL on the first factor.
constexpr int64_t kMaxClockOffsetSeconds = 100LL * 366 * 86400;  // a century either way

// Succeeds only if the whole text is one number: "12x" stops at the x and fails, as do an empty
// text, a leading plus or blank, and a value too large for N.
template <class N>
bool ParseNumber(const std::string& text, N& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool IsSceneName(const std::string& text) {
  // The character is taken as unsigned because isalnum is undefined for negative values, which
  // bytes above 127 would be where char is signed.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  ParsedCommandLine Run() {
    ParsedCommandLine result;
    CommandLine& o = result.options;
    // Each pass takes one argument, and its handler moves the cursor past any value, so a value is
    // not read again as a flag. When an option is repeated, the later one overwrites the earlier.
    while (error_.empty() && i_ < args_.size()) {
      const std::string arg = args_[i_++];
      if (arg == "--help" || arg == "-h") o.command = CommandLine::Command::Help;
      else if (arg == "--headless") o.headless = true;
      else if (arg == "--autoplay") Autoplay(o);
      else if (arg == "--windowed") o.windowed = true;
      else if (arg == "--fullscreen") o.fullscreen = true;
      else if (arg == "--stats") o.stats = true;
      else if (arg == "--validate-content") o.command = CommandLine::Command::ValidateContent;
      else if (arg == "--missions") Number(arg, o.missions, 1, kMaxMissions);
      else if (arg == "--frames") Number(arg, o.frames, 1, std::numeric_limits<int>::max());
      else if (arg == "--seed") Seed(arg, o);
      else if (arg == "--fixed-dt") FixedDt(arg, o);
      else if (arg == "--render-scale") RenderScale(arg, o);
      else if (arg == "--size") Size(arg, o);
      else if (arg == "--clock-offset") ClockOffset(arg, o);
      else if (arg == "--promo-url") PromoUrl(arg, o);
      else if (arg == "--ads") Ads(arg, o);
      else if (arg == "--no-ads") o.noAds = true;
      else if (arg == "--scene") o.scene = Scene(arg);
      else if (arg == "--mission") Mission(arg, o);
      else if (arg == "--screenshot") o.screenshot = Path(arg);
      else if (arg == "--shots") o.shotsDir = Path(arg);
      else if (arg == "--tour") o.tourDir = Path(arg);
      else if (arg == "--data-dir") o.dataDir = Path(arg);
      else if (arg == "--assets") o.assetsDir = Path(arg);
      else if (arg == "--dump-scene") {
        o.command = CommandLine::Command::DumpScene;
        // Shares the field with --scene; the command tells which of the two uses was meant.
        o.scene = Scene(arg);
      } else if (arg == "save") Save(o);
      else error_ = "unknown argument \"" + arg + "\"";
    }
    // From here on the rules concern pairs of options. Each first checks that there is no error
    // yet, so the earliest problem is the one reported.
    if (error_.empty() && o.windowed && o.fullscreen) error_ = "--windowed and --fullscreen exclude each other";
    if (error_.empty() && o.noAds && !o.ads.empty()) error_ = "--ads and --no-ads exclude each other";
    // Limited to Play because --dump-scene fills the scene field too, and there it is no rival
    // start-up scene.
    if (error_.empty() && o.mission && !o.scene.empty() && o.command == CommandLine::Command::Play) {
      error_ = "--mission and --scene exclude each other";
    }
    // --frames accepts nothing below 1, so a negative count means it was not given; a screenshot
    // then needs just one frame.
    if (error_.empty() && !o.screenshot.empty() && o.frames < 0) o.frames = 1;
    if (error_.empty() && !o.shotsDir.empty() && !o.autoplay) error_ = "--shots needs --autoplay, which takes them";
    if (error_.empty() && !o.tourDir.empty() && (o.autoplay || o.mission || !o.scene.empty())) {
      error_ = "--tour walks the menu from the start-up scene on its own: no --autoplay, --mission or --scene with it";
    }
    result.error = error_;
    return result;
  }

 private:
  // The next argument; a flag in its place means the value was left out.
  std::string Value(const std::string& flag) {
    // Only a double dash marks a flag, so "-3600" still passes as a value for --clock-offset.
    if (i_ >= args_.size() || args_[i_].starts_with("--")) {
      error_ = flag + " needs a value";
      return {};
    }
    return args_[i_++];
  }
  std::string Path(const std::string& flag) {
    std::string text = Value(flag);
    // Differs from a missing value: the argument is there but empty, as in --shots "". An empty
    // field would otherwise read as the option not being given.
    if (error_.empty() && text.empty()) error_ = flag + " needs a path, not an empty text";
    return text;
  }
  std::string Scene(const std::string& flag) {
    std::string text = Value(flag);
    if (!error_.empty()) return {};
    int index = 0;
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), ::isdigit);
    // A text of digits alone is a build index and must fit an int, so "12" passes and
    // "99999999999" is refused. The text itself is kept, and the number is used only for this
    // check.
    if ((digits && !ParseNumber(text, index)) || !IsSceneName(text)) {
      error_ = flag + " needs a build index or a scene name (letters, digits, _ and -), not \"" + text + "\"";
    }
    return text;
  }
  void Number(const std::string& flag, int& out, int minimum, int maximum) {
    std::string text = Value(flag);
    if (!error_.empty()) return;
    // The number is parsed straight into the option's field, so one out of range stays there:
    // --missions 0 leaves 0 beside the error.
    if (!ParseNumber(text, out) || out < minimum || out > maximum) {
      error_ = flag + " needs a whole number from " + std::to_string(minimum) + " to " + std::to_string(maximum) +
               ", not \"" + text + "\"";
    }
  }
  void PromoUrl(const std::string& flag, CommandLine& o) {
    std::string text = Value(flag);
    if (!error_.empty()) return;
    if (!text.starts_with("http") || !platform::device::DesktopAddress(text)) {
      error_ = flag + " needs an http or https address, not \"" + text + "\"";
      return;
    }
    o.promoUrl = std::move(text);
  }
  // MAP:LEVEL, two whole numbers from 0; whether the catalogue has them is checked later.
  void Mission(const std::string& flag, CommandLine& o) {
    std::string text = Value(flag);
    if (!error_.empty()) return;
    const size_t colon = text.find(':');
    MissionPick pick;
    // Splits at the first colon: "2:3" gives map 2 and level 3, while "2:3:4" leaves "3:4" for the
    // level and fails. The pick is stored only once both halves are good.
    if (colon == std::string::npos || !ParseNumber(text.substr(0, colon), pick.map) ||
        !ParseNumber(text.substr(colon + 1), pick.level) || pick.map < 0 || pick.level < 0) {
      error_ = flag + " needs MAP:LEVEL, two whole numbers from 0 (e.g. 0:0), not \"" + text + "\"";
      return;
    }
    o.mission = pick;
  }
  void Seed(const std::string& flag, CommandLine& o) {
    std::string text = Value(flag);
    uint64_t seed = 0;
    // The type is unsigned, so "-1" is refused rather than wrapped round to a huge seed.
    if (error_.empty() && !ParseNumber(text, seed)) error_ = flag + " needs a whole number, not \"" + text + "\"";
    // The field is optional so that a given seed of 0 can be told from no seed at all.
    o.seed = seed;
  }
  void FixedDt(const std::string& flag, CommandLine& o) {
    std::string text = Value(flag);
    if (!error_.empty()) return;
    // The range is written as a negated "inside" test because "nan" parses as a float and compares
    // false with everything; testing for "outside" would let it through.
    if (!ParseNumber(text, o.fixedDt) || !(o.fixedDt > 0.0f && o.fixedDt <= 1.0f)) {
      error_ = flag + " needs seconds per frame between 0 and 1, not \"" + text + "\"";
    }
  }
  void RenderScale(const std::string& flag, CommandLine& o) {
    std::string text = Value(flag);
    if (!error_.empty()) return;
    // Negated for the same reason as in FixedDt, so "nan" is refused here too. Both ends of the
    // range are allowed.
    if (!ParseNumber(text, o.renderScale) || !(o.renderScale >= 0.25f && o.renderScale <= 1.0f)) {
      error_ = flag + " needs a fraction of the window between 0.25 and 1, not \"" + text + "\"";
    }
  }
  // WxH in pixels, e.g. 1280x720 or 720x1280 for a portrait phone.
  void Size(const std::string& flag, CommandLine& o) {
    std::string text = Value(flag);
    if (!error_.empty()) return;
    const size_t x = text.find('x');
    int width = 0, height = 0;
    // "720x1280" gives width 720 and height 1280. The separator is a small x only, and the range
    // is tested on each side separately, so any shape within the limits is accepted.
    if (x == std::string::npos || !ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height) ||
        width < kMinSide || width > kMaxSide || height < kMinSide || height > kMaxSide) {
      error_ = flag + " needs WxH, width and height in pixels from " + std::to_string(kMinSide) + " to " +
               std::to_string(kMaxSide) + " (e.g. 1280x720), not \"" + text + "\"";
      return;
    }
    // Written together after both passed, so a bad size leaves the default pair whole.
    o.width = width;
    o.height = height;
  }
  // fill=F,latency=S,fail=F,seed=N, any of them, checked as the ad settings read them.
  void Ads(const std::string& flag, CommandLine& o) {
    std::string text = Value(flag);
    if (!error_.empty()) return;
    // A throwaway object that only tests the text. The text is what is kept, because ConfigureAds
    // applies it later on top of the settings file.
    platform::adsim::AdSimSettings settings;
    if (std::optional<std::string> problem = settings.Apply(text)) error_ = flag + ": " + *problem;
    else o.ads = text;
  }
  // Whole seconds, negative to move the clock back.
  void ClockOffset(const std::string& flag, CommandLine& o) {
    std::string text = Value(flag);
    if (!error_.empty()) return;
    // Both limits are inclusive; "-3600" sets the clock back an hour.
    if (!ParseNumber(text, o.clockOffsetSeconds) || o.clockOffsetSeconds < -kMaxClockOffsetSeconds ||
        o.clockOffsetSeconds > kMaxClockOffsetSeconds) {
      error_ = flag + " needs whole seconds within a century either way, not \"" + text + "\"";
    }
  }
  // --autoplay [win|shoot-human|idle]: the goal is optional; anything else that is not a
  // flag or a command in its place is a mistyped goal.
  void Autoplay(CommandLine& o) {
    o.autoplay = true;
    // Looks at the next argument without taking it: in "--autoplay --seed 5" the main loop still
    // gets --seed, and the goal stays at its default, Win.
    if (i_ >= args_.size() || args_[i_].starts_with("--") || args_[i_] == "save") return;
    const std::string goal = args_[i_++];
    if (goal == "win") o.autoplayGoal = CommandLine::AutoplayGoal::Win;
    else if (goal == "shoot-human") o.autoplayGoal = CommandLine::AutoplayGoal::ShootHuman;
    else if (goal == "idle") o.autoplayGoal = CommandLine::AutoplayGoal::Idle;
    else error_ = "--autoplay takes win, shoot-human or idle, not \"" + goal + "\"";
  }
  void Save(CommandLine& o) {
    // "save" stands in for the flag name, so a bare "save" is reported as needing a value.
    std::string verb = Value("save");
    if (!error_.empty()) return;
    if (verb == "show") {
      o.command = CommandLine::Command::SaveShow;
    } else if (verb == "export" || verb == "import") {
      o.command = verb == "export" ? CommandLine::Command::SaveExport : CommandLine::Command::SaveImport;
      // Export and import share this field, and the command says whether the file is written or
      // read.
      o.file = Path("save " + verb);
    } else {
      error_ = "save takes show, export FILE or import FILE, not \"" + verb + "\"";
    }
  }

  // Held by reference, so the list must outlive the parser; ParseCommandLine ensures it by running
  // a temporary within one expression.
  const std::vector<std::string>& args_;
  size_t i_ = 0;
  std::string error_;
};

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) { return Parser(args).Run(); }

// Limits and defaults are repeated here by hand, such as 10000 missions, a scale of 0.25 to 1 and
// 1280x720, so a change to the parser's constants or the CommandLine defaults has to be made here
// as well.
std::string UsageText() {
  return R"(Dusk Ridge - a first-person zombie sniper game.

Usage: duskridge [options]
       duskridge save show | save export FILE | save import FILE

Options:
  --help               show this text
  --headless           run without a window or a sound device
  --autoplay [GOAL]    let the built-in player drive the game; in a mission GOAL is win
                       (the default), shoot-human or idle (wait until an enemy kills a human)
  --missions N         missions the autoplay player plays (1 to 10000, default 1)
  --seed N             seed the game's random source
  --scene N|NAME       start in this scene (build index or name, e.g. gallery, sandbox)
  --mission MAP:LEVEL  choose this campaign level in the player record (as the menu's Play does,
                       spending no energy) and open its mission; exit 2 when the catalogue has
                       no such map or level
  --frames N           stop after N frames
  --screenshot FILE    render offscreen and write the last frame as PNG
  --shots DIR          with --autoplay: write DIR/NN-<moment>.png at each moment of a mission
                       (opening, gameplay, scoped, bullet-camera, radar, pause, completed, failed)
  --tour DIR           walk the menu from the start-up scene and write DIR/NN-<what it shows>.png
                       of every page, panel and dialog as a new player sees them (on a fresh record
                       kept in memory: the player's own progress is not touched), then stop
  --windowed           open in a window
  --fullscreen         open full screen
  --stats              print frame timings (mean, worst, p99) every second and for the run
  --fixed-dt S         advance S seconds per frame instead of wall time (headless: 1/60)
  --render-scale F     draw the 3D view at F (0.25 to 1) of the window's size and stretch it;
                       the on-screen controls and text stay sharp
  --size WxH           the window's size in pixels, also of offscreen pictures (default 1280x720;
                       e.g. 720x1280 for portrait)
  --clock-offset S     run the game's wall clock S seconds (negative: back) from the device's,
                       e.g. to see energy regained while the game was closed
  --ads LIST           the test ad networks: fill=F,latency=S,fail=F,seed=N (chances 0-1,
                       seconds); defaults fill=0.9,latency=0.5,fail=0.05,seed=7, also read
                       from ads.cfg in the data folder
  --no-ads             play without ads: no ad is shown, rewards only ads give are not offered
  --data-dir DIR       keep progress and settings in DIR
  --promo-url URL      fetch the "More Games" page's descriptor from URL (http or https)
  --assets DIR         read the game's content from DIR (default: beside the program)
  --validate-content   check every scene, prefab, clip, material, texture, font and catalogue;
                       exit 1 on any problem
  --dump-scene N|NAME  print a scene's entities and component fields

Saves:
  save show            print every field of the player record
  save export FILE     write the stored player record (XML) to FILE
  save import FILE     check FILE and store it as the player record (the old one is backed up)

A value that makes no sense (a missing scene, an empty path, a number out of range) stops
the program with exit code 2 before anything is opened.
Progress lives in $XDG_DATA_HOME/duskridge (or ~/.local/share/duskridge) unless --data-dir says otherwise.
)";
}
