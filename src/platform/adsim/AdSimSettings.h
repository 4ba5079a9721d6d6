#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::adsim {

// How the desktop's simulated ad networks behave: the chance that a request is filled,
// the seconds a request takes to answer, the chance that a request or a show fails
// with a network error, and the seed that makes every outcome repeat.
struct AdSimSettings {
  double fill = 0.9;
  double latency = 0.5;
  double fail = 0.05;
  uint64_t seed = 7;

  // Applies "key=value" pairs separated by commas or line breaks (fill, latency, fail,
  // seed) over these values. Blank lines and lines starting with '#' are skipped. On any
  // unknown key or bad value nothing changes and the problem is returned.
  std::optional<std::string> Apply(std::string_view text);
};

}  // namespace platform::adsim
