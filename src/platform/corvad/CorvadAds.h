#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform::adsim {
class AdScreen;
class SimulatedNetwork;
struct AdSimSettings;
}  // namespace platform::adsim

namespace corvad {

// How a shown placement ended; the numbers are the network's own.
enum class ShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

// The Corvad video-ad SDK as the game uses it: initialise with the game id and the test
// flag; the network keeps its placements ready by itself; ask whether one is ready and
// show it, with or without a result callback. The default placement is a full-screen ad
// with a delayed close; named placements are videos. On the desktop it is a simulated
// network that shows test ads of this game on the shared ad screen. Callbacks come on
// the game thread.
class CorvadAds {
 public:
  static constexpr std::string_view kDefaultPlacement = "video";
  // The placements the network keeps loaded from the start; others load when first asked for.
  static constexpr std::string_view kRewardedPlacement = "rewardedVideo";
  // How long a placement that found no ad waits before asking again.
  static constexpr double kRetrySeconds = 10.0;

  CorvadAds(const platform::adsim::AdSimSettings& settings, std::shared_ptr<platform::adsim::AdScreen> screen);

  // An empty game id starts nothing.
  void Initialize(std::string_view gameId, bool testMode);
  bool isInitialized() const { return initialized_; }
  bool testMode() const { return testMode_; }
  const std::string& gameId() const { return gameId_; }

  // The default placement, or a named one (an empty name is the default).
  bool IsReady(std::string_view placement = {});
  void Show(std::string_view placement = {});
  void Show(std::string_view placement, std::function<void(ShowResult)> resultCallback);

  void Advance(double seconds);

 private:
  struct Placement {
    bool ready = false;
    bool loading = false;
  };
  std::string PlacementName(std::string_view placement) const;
  void Load(const std::string& placement, double afterSeconds);
  void PostResult(const std::function<void(ShowResult)>& callback, ShowResult result);

  std::shared_ptr<platform::adsim::SimulatedNetwork> network_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::map<std::string, Placement, std::less<>> placements_;
  std::string gameId_;
  bool testMode_ = false;
  bool initialized_ = false;
};

}  // namespace corvad
