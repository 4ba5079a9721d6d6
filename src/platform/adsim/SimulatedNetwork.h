#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/adsim/AdScreen.h"
#include "platform/adsim/AdSimSettings.h"
#include "platform/adsim/CallbackQueue.h"
#include "platform/random/Random.h"

namespace platform::adsim {

// The ad server a simulated network talks to: it answers requests after the configured
// latency with a fill, a "no fill" or a network error, drawn from its own seeded
// sequence in the order the requests came, and queues every answer and event for the
// game thread. A network that is never advanced never answers.
class SimulatedNetwork {
 public:
  // How long an interstitial keeps its close button back, and a video's length.
  static constexpr double kCloseDelaySeconds = 2.5;
  static constexpr double kVideoSeconds = 5.0;

  SimulatedNetwork(std::string name, const AdSimSettings& settings, std::shared_ptr<AdScreen> screen);

  const std::string& name() const { return name_; }
  AdScreen& screen() { return *screen_; }
  double now() const { return now_; }

  // Answers after the latency: none for a fill, else the network's message.
  void Request(std::function<void(std::optional<std::string> error)> answer);
  // Whether the next show fails to play (a network error).
  bool ShowFails();
  // Queues `event` for the first delivery at least `afterSeconds` from now.
  void Post(std::function<void()> event, double afterSeconds = 0);

  // Moves the network's clock and delivers what is due, on the calling (game) thread.
  void Advance(double seconds);

 private:
  std::string name_;
  AdSimSettings settings_;
  std::shared_ptr<AdScreen> screen_;
  Random random_;
  CallbackQueue queue_;
  double now_ = 0;
};

}  // namespace platform::adsim
