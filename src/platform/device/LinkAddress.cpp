/*
 * Turns a requested link into the address a browser may be given, or refuses it. A market link is
 * rebuilt from its checked package id, while a web link passes unchanged once its characters and
 * its host are checked.
 */
#include "platform/device/LinkAddress.h"

#include "platform/device/PackageId.h"

namespace platform::device {
namespace {

constexpr std::string_view kMarketDetails = "market://details?id=";
constexpr std::string_view kStoreWebDetails = "https://play.google.com/store/apps/details?id=";
constexpr size_t kMaxLinkLength = 2048;

// Unreserved, reserved and percent characters of an address; nothing a program reading its
// arguments could take for anything but one address.
bool IsAddressCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return std::string_view{"-._~:/?#[]@!$&'()*+,;=%"}.find(c) != std::string_view::npos;
}

// Narrower than the address set: '@' and '%' are missing, so a host with a user name before it or
// with escapes is refused.
bool IsHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view{"-.:[]"}.find(c) != std::string_view::npos;
}

// The match is case-sensitive, so a scheme in capitals is refused.
std::optional<std::string_view> WebRest(std::string_view link) {
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (link.starts_with(scheme)) return link.substr(scheme.size());
  }
  return std::nullopt;
}

bool IsWebAddress(std::string_view link) {
  const auto rest = WebRest(link);
  if (!rest) return false;
  for (const char c : link) {
    if (!IsAddressCharacter(c)) return false;
  }
  // With no delimiter the whole rest is the host; "host:8080/a?b" gives "host:8080", and a bare
  // scheme gives an empty host.
  const std::string_view host = rest->substr(0, rest->find_first_of("/?#"));
  if (host.empty()) return false;
  for (const char c : host) {
    if (!IsHostCharacter(c)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> DesktopAddress(std::string_view link) {
  if (link.size() > kMaxLinkLength) return std::nullopt;
  if (link.starts_with(kMarketDetails)) {
    const std::string_view id = link.substr(kMarketDetails.size());
    if (!IsValidPackageId(id)) return std::nullopt;
    // A valid id holds only letters, digits, underscores and dots, so it needs no escaping here.
    return std::string{kStoreWebDetails} + std::string{id};
  }
  if (IsWebAddress(link)) return std::string{link};
  return std::nullopt;
}

}  // namespace platform::device
