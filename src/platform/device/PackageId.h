#pragma once

#include <string>
#include <string_view>

namespace platform::device {

// An Android-style application id: two or more dot-separated segments, each a letter followed by
// letters, digits or underscores ("com.maker.game"); at most 255 characters. Anything else (shell
// or path characters, spaces, an empty segment) is refused.
bool IsValidPackageId(std::string_view id);

// The running app's own package id. The program sets it once at start-up from the product's
// constants; empty until then. Game thread only.
const std::string& RunningPackageId();
void SetRunningPackageId(std::string id);

}  // namespace platform::device
