/*
 * Checks application ids segment by segment and holds the running app's own id in a function-local
 * static, which is built on first use.
 */
#include "platform/device/PackageId.h"

#include <utility>

namespace platform::device {
namespace {

constexpr size_t kMaxPackageIdLength = 255;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsValidSegment(std::string_view segment) {
  if (segment.empty() || !IsLetter(segment.front())) return false;
  for (const char c : segment) {
    if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
  }
  return true;
}

std::string& RunningPackageIdSlot() {
  static std::string id;
  return id;
}

}  // namespace

bool IsValidPackageId(std::string_view id) {
  if (id.empty() || id.size() > kMaxPackageIdLength) return false;
  size_t segments = 0;
  while (true) {
    // Without a further dot, substr takes the whole remainder as the last segment. "a.b." leaves
    // an empty remainder after its final dot and is refused.
    const size_t dot = id.find('.');
    if (!IsValidSegment(id.substr(0, dot))) return false;
    ++segments;
    if (dot == std::string_view::npos) break;
    id.remove_prefix(dot + 1);
  }
  // A single segment such as "game" passes the loop but is no full id.
  return segments >= 2;
}

const std::string& RunningPackageId() { return RunningPackageIdSlot(); }

void SetRunningPackageId(std::string id) { RunningPackageIdSlot() = std::move(id); }

}  // namespace platform::device
