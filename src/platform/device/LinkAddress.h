#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::device {

// The address a desktop browser is given for a link the game asks to open, or nullopt when the
// link is not of an allowed form. Allowed: "http://" or "https://" with a host, made only of the
// characters an address may hold (no spaces, quotes, controls or non-ASCII bytes), and
// "market://details?id=" + a valid package id, which becomes the store's web page for that app.
std::optional<std::string> DesktopAddress(std::string_view link);

}  // namespace platform::device
