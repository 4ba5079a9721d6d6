/*
 * Simulates an ad network with a seeded random sequence, its own clock and a callback queue.
 * `Request` and `Post` only queue work; `Advance` moves the clock and delivers it.
 */
#include "platform/adsim/SimulatedNetwork.h"

namespace platform::adsim {
namespace {

// Each network draws its own sequence from the one seed.
uint64_t NetworkSeed(uint64_t seed, std::string_view name) {
  uint64_t hash = 1469598103934665603ull;
  // The cast keeps bytes above 127 from being sign-extended where `char` is signed.
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return seed ^ hash;
}

// A draw below `chance` happens; a chance of 1 always does and 0 never.
bool Happens(Random& random, double chance) {
  // Drawn even when the chance settles the result, so each call uses exactly one value of the
  // sequence.
  const float draw = random.Value();
  return chance >= 1.0 || (chance > 0.0 && draw < chance);
}

}  // namespace

// The seed uses `name_` because `name` has been moved from; `name_` must therefore be declared
// before `random_`.
SimulatedNetwork::SimulatedNetwork(std::string name, const AdSimSettings& settings, std::shared_ptr<AdScreen> screen)
    : name_(std::move(name)), settings_(settings), screen_(std::move(screen)), random_(NetworkSeed(settings.seed, name_)) {}

void SimulatedNetwork::Request(std::function<void(std::optional<std::string> error)> answer) {
  std::optional<std::string> error;
  // Fill is drawn only after the failure check passes: with uniform draws, fail 0.05 and fill 0.9
  // answer 0.95 * 0.9 = 85.5% of requests with an ad.
  if (Happens(random_, settings_.fail)) error = "Network error";
  else if (!Happens(random_, settings_.fill)) error = "No fill";
  queue_.Post(now_ + settings_.latency, [answer = std::move(answer), error] { answer(error); });
}

bool SimulatedNetwork::ShowFails() { return Happens(random_, settings_.fail); }

void SimulatedNetwork::Post(std::function<void()> event, double afterSeconds) {
  queue_.Post(now_ + afterSeconds, std::move(event));
}

void SimulatedNetwork::Advance(double seconds) {
  // The clock moves first, so delays posted by the callbacks count from the new time.
  now_ += seconds;
  queue_.Deliver(now_);
}

}  // namespace platform::adsim
