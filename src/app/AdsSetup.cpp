#include "app/AdsSetup.h"

#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/ads/AdRuntime.h"

namespace {

constexpr const char* kSettingsFile = "ads.cfg";

std::optional<std::string> FileText(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void ApplySettingsFile(platform::adsim::AdSimSettings& settings, const std::filesystem::path& file) {
  const std::optional<std::string> text = FileText(file);
  if (!text) return;
  if (std::optional<std::string> problem = settings.Apply(*text)) {
    Log::Error(file.string() + ": " + *problem + "; the file's ad settings are left out");
  }
}

AdAccountIds ReadAccountIds(const std::filesystem::path& file) {
  AdAccountIds ids;
  const std::optional<std::string> text = FileText(file);
  if (!text) return ids;
  try {
    const Json json = Json::parse(*text);
    LoadContext ctx(file.string());
    ReadFields(*TypeRegistry::Get().Find<AdAccountIds>(), &ids, json, ctx, "");
  } catch (const std::exception& e) {
    Log::Error(file.string() + ": " + e.what() + "; the production ad ids are left empty");
    return {};
  }
  return ids;
}

}  // namespace

void ConfigureAds(const CommandLine& options, const std::filesystem::path& dataFolder) {
  platform::adsim::AdSimSettings settings;
  ApplySettingsFile(settings, dataFolder / kSettingsFile);
  // The tour pictures every ad, so unless told otherwise its networks fill at once.
  if (!options.tourDir.empty()) settings.Apply("fill=1,fail=0,latency=0");
  settings.Apply(options.ads);  // checked when the command line was read
  AdRuntime& runtime = AdRuntime::Current();
  runtime.Configure(settings, options.noAds);
  runtime.accountIds = ReadAccountIds(dataFolder / AdAccountIds::kFileName);
  // The autoplay player closes and watches ads itself; a headless run without it has a viewer
  // who watches each ad to its end.
  if (options.headless && !options.autoplay) {
    runtime.screen().SetViewer(platform::adsim::AdScreen::Viewer::WatchEverything);
  }
}
