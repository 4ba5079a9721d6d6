// The cross-promotion descriptor on arbitrary bytes: the parser either refuses the text or gives
// a descriptor that writes back to JSON reading as the same descriptor; whatever address an
// entry names, only an allowed form reaches the browser, and then as one clean argument.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/promo/MoreAppsDescriptor.h"
#include "platform/device/LinkAddress.h"
#include "platform/device/PackageId.h"

namespace {

void Require(bool holds) {
  if (!holds) std::abort();
}

std::string Written(const MoreAppsDescriptor& descriptor) {
  nlohmann::json list = nlohmann::json::array();
  for (const AppItem& item : descriptor.Items) {
    list.push_back({{"AdType", item.AdType}, {"AppTitle", item.AppTitle}, {"IconUrl", item.IconUrl}, {"Id", item.Id}});
  }
  return nlohmann::json{{"Version", descriptor.Version}, {"AppsList-Android", list}}.dump();
}

bool Same(const AppItem& a, const AppItem& b) {
  return a.AdType == b.AdType && a.AppTitle == b.AppTitle && a.IconUrl == b.IconUrl && a.Id == b.Id;
}

void CheckAddress(std::string_view link) {
  const auto address = platform::device::DesktopAddress(link);
  if (!address) return;
  Require(address->starts_with("http://") || address->starts_with("https://"));
  for (const char c : *address) Require(c > ' ' && c < 0x7f && c != '"' && c != '\\');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto descriptor = MoreAppsDescriptor::Parse(text);
  if (!descriptor) return 0;
  Require(descriptor->AppsCount == static_cast<int32_t>(descriptor->Items.size()));

  const auto reread = MoreAppsDescriptor::Parse(Written(*descriptor));
  Require(reread && reread->Version == descriptor->Version && reread->Items.size() == descriptor->Items.size());
  for (size_t i = 0; i < descriptor->Items.size(); ++i) Require(Same(reread->Items[i], descriptor->Items[i]));

  for (const AppItem& item : descriptor->Items) {
    CheckAddress(item.IconUrl);
    CheckAddress("market://details?id=" + item.Id);
    if (platform::device::IsValidPackageId(item.Id)) {
      Require(platform::device::DesktopAddress("market://details?id=" + item.Id).has_value());
    }
  }
  return 0;
}
