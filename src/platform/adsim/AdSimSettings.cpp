/*
 * Reads simulation settings from text. `Entries` cuts the text into trimmed pieces, and `Apply`
 * splits each at its first equals sign, parses the value and writes it to a copy. The copy
 * replaces the settings only after the last entry has passed, so an error leaves them unchanged.
 */
#include "platform/adsim/AdSimSettings.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace platform::adsim {
namespace {

// The result is a view into the caller's text, as are the entries, keys and values made from it,
// so that text must outlive them.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Entries(std::string_view text) {
  std::vector<std::string_view> entries;
  size_t start = 0;
  // Runs one step past the last character so that the final entry is added without a separator
  // after it. "fill=0.5,, fail=0" gives two entries, the empty one being dropped.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ',' || text[i] == '\n') {
      std::string_view entry = Trimmed(text.substr(start, i - start));
      if (!entry.empty() && entry.front() != '#') entries.push_back(entry);
      start = i + 1;
    }
  }
  return entries;
}

template <class N>
bool Parse(std::string_view text, N& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text must be consumed: "0.5x" and an empty value both fail.
  return ec == std::errc() && ptr == end;
}

std::optional<std::string> ParseChance(std::string_view value, double& out) {
  double parsed = 0;
  // Written as a negated range so that a parsed NaN, which fails both comparisons, is refused.
  if (!Parse(value, parsed) || !(parsed >= 0.0 && parsed <= 1.0)) return "a chance from 0 to 1";
  out = parsed;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> AdSimSettings::Apply(std::string_view text) {
  // With "fill=0.5,fail=2" the second entry is refused and `fill` keeps its old value too. When a
  // key is repeated, the last value wins.
  AdSimSettings next = *this;
  for (std::string_view entry : Entries(text)) {
    const size_t eq = entry.find('=');
    if (eq == std::string_view::npos) return "expected key=value, found \"" + std::string(entry) + "\"";
    const std::string_view key = Trimmed(entry.substr(0, eq));
    const std::string_view value = Trimmed(entry.substr(eq + 1));
    std::optional<std::string> wanted;
    if (key == "fill") {
      wanted = ParseChance(value, next.fill);
    } else if (key == "fail") {
      wanted = ParseChance(value, next.fail);
    } else if (key == "latency") {
      double seconds = 0;
      if (Parse(value, seconds) && seconds >= 0.0 && seconds <= 3600.0) next.latency = seconds;
      else wanted = "seconds from 0 to 3600";
    } else if (key == "seed") {
      if (!Parse(value, next.seed)) wanted = "a whole number of at least 0";
    } else {
      return "unknown ad setting \"" + std::string(key) + "\" (fill, latency, fail, seed)";
    }
    if (wanted) return std::string(key) + " wants " + *wanted + ", found \"" + std::string(value) + "\"";
  }
  *this = next;
  return std::nullopt;
}

}  // namespace platform::adsim
