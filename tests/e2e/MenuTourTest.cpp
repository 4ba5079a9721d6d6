// --tour walks the real menu and writes its pictures at the size asked for.
#include <fstream>

#include "e2e/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header.
std::pair<int, int> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  auto word = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
  return {word(16), word(20)};
}

// Mesa leaves a little memory behind when the program closes its GL display at exit, in a
// library already unloaded, which LeakSanitizer cannot name: leak checks stay off for this run.
constexpr const char* kOffscreen = "DR_VIDEO_DRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";

TEST_F(Program, TourWritesAPictureOfEachPageAtTheSizeAsked) {
  const fs::path pictures = dir / "tour";
  const ProgramRun run = Duskridge(DataDir() + " --tour '" + pictures.string() + "' --size 320x180", kOffscreen);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(fs::exists(dir / "data" / "prefs.db")) << "the tour's purchases stay off the player's record";
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(pictures)) {
    names.push_back(entry.path().filename().string());
    EXPECT_EQ(PngSize(entry.path()), std::make_pair(320, 180)) << entry.path();
  }
  std::sort(names.begin(), names.end());
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "00-splash-ad.png") << "the start-up's splash ad comes first";
  EXPECT_EQ(run.output.find("tour: no picture"), std::string::npos) << "every stop of the menu is there\n"
                                                                    << run.output;
  for (const char* what : {"exit-panel", "levels-map-0", "options", "store-sniper-rifles", "upgrades",
                           "insufficient-funds", "supplies", "extra-cash", "loading", "pause-top-banner",
                           "energy-failed"}) {
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& name) {
      return name.ends_with(std::string("-") + what + ".png");
    })) << what;
  }
  EXPECT_NE(run.output.find("tour: " + std::to_string(names.size()) + " pictures in"), std::string::npos) << run.output;
}

}  // namespace
