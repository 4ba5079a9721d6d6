/*
 * Runs the whole program headless on the promo scene and judges it from outside, by exit code,
 * printed output and the files left in the data folder. One run asks an address that gives no
 * descriptor and must still finish its frames; the other is served the sample descriptor and icons
 * by a local server and must cache them.
 */
#include <string>

#include "ProgramRun.h"
#include "platform/files/Files.h"
#include "support/LocalHttpServer.h"

namespace {

// Headless frames do not wait for the display: this many give the transfers their time, even on a
// loaded machine.
const std::string kFrames = "30000";

std::string Asset(const std::string& relative) {
  return platform::files::ReadText(std::string{DR_SOURCE_DIR} + "/assets/" + relative).value_or("");
}

TEST_F(Program, AnUnreachableDescriptorLeavesThePageOffAndTheRunGoesOn) {
  const ProgramRun run =
      Duskridge("--headless --scene promo --frames " + kFrames + " --promo-url http://127.0.0.1:9/none " + DataDir());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("MoreAppsPage: WWW error: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("ran " + kFrames + " frames"), std::string::npos) << run.output;
  // A failed fetch must leave no cache file behind.
  EXPECT_FALSE(platform::files::Exists(dir / "data" / "CustomAdsFile.json"));
}

TEST_F(Program, ThePageFetchesTheSampleFromALocalServerAndCachesIt) {
  LocalHttpServer server;
  std::string descriptor = Asset("promo/descriptor.json");
  const std::string shipped = "http://127.0.0.1:8000";
  // The sample names its icons under a fixed address, so every occurrence is pointed at the local
  // server first. The cached descriptor is compared with this rewritten text, not with the asset.
  for (size_t at; (at = descriptor.find(shipped)) != std::string::npos;) descriptor.replace(at, shipped.size(), server.Url(""));
  server.Set("/descriptor.json", {.body = descriptor});
  for (const char* name : {"night_convoy", "ridge_runner", "deadeye_range"}) {
    server.Set(std::string{"/icons/"} + name + ".png", {.body = Asset(std::string{"promo/icons/"} + name + ".png")});
  }
  const ProgramRun run = Duskridge("--headless --scene promo --frames " + kFrames + " --promo-url '" +
                                   server.Url("/descriptor.json") + "' " + DataDir());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(platform::files::ReadText(dir / "data" / "CustomAdsFile.json"), descriptor);
  EXPECT_EQ(platform::files::ReadText(dir / "data" / "MoreAppIcon_2.png"), Asset("promo/icons/deadeye_range.png"));
  EXPECT_NE(run.output.find("Ad id: 2"), std::string::npos) << run.output;
}

}  // namespace
