/*
 * Turns the descriptor's JSON text into entries, strict about its shape but lenient about its
 * version. Parse hands each list element to ItemOf, and one refused element refuses the whole
 * document, so a caller gets either the complete list or nullopt. A bad version only becomes 0,
 * which updateMoreAppsPage takes as no ads to show.
 */
#include "game/promo/MoreAppsDescriptor.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

constexpr const char* kListKey = "AppsList-Android";
// Same order as the texts array in ItemOf, which pairs the two by index.
constexpr const char* kItemTexts[] = {"AdType", "AppTitle", "IconUrl", "Id"};

// A whole number in range, from a number or from a string's text; 0 for anything else.
int32_t VersionOf(const nlohmann::json& value) {
  // In nlohmann's library is_number_integer is also true for unsigned values; those are handled
  // apart, since one above INT64_MAX would not fit int64_t.
  if (value.is_number_integer() && !value.is_number_unsigned()) {
    const auto number = value.get<int64_t>();
    return number >= INT32_MIN && number <= INT32_MAX ? static_cast<int32_t>(number) : 0;
  }
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    return number <= INT32_MAX ? static_cast<int32_t>(number) : 0;
  }
  if (!value.is_string()) return 0;
  const auto& text = value.get_ref<const std::string&>();
  int32_t version = 0;
  // The whole text must be used up: "12" gives 12, but "12a" gives 0.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
  return error == std::errc{} && end == text.data() + text.size() ? version : 0;
}

std::optional<AppItem> ItemOf(const nlohmann::json& element) {
  if (!element.is_object()) return std::nullopt;
  AppItem item;
  std::string* texts[] = {&item.AdType, &item.AppTitle, &item.IconUrl, &item.Id};
  for (size_t i = 0; i < std::size(kItemTexts); ++i) {
    const auto found = element.find(kItemTexts[i]);
    if (found == element.end() || found->is_null()) continue;
    if (!found->is_string()) return std::nullopt;
    *texts[i] = found->get<std::string>();
  }
  return item;
}

}  // namespace

std::optional<MoreAppsDescriptor> MoreAppsDescriptor::Parse(std::string_view json) {
  // With exceptions turned off, malformed JSON comes back as a discarded value.
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return std::nullopt;
  MoreAppsDescriptor descriptor;
  if (const auto version = document.find("Version"); version != document.end()) descriptor.Version = VersionOf(*version);
  const auto list = document.find(kListKey);
  if (list == document.end()) return descriptor;
  if (!list->is_array()) return std::nullopt;
  for (const auto& element : *list) {
    auto item = ItemOf(element);
    if (!item) return std::nullopt;
    descriptor.Items.push_back(std::move(*item));
  }
  descriptor.AppsCount = static_cast<int32_t>(descriptor.Items.size());
  return descriptor;
}

void MoreAppsDescriptor::Print() const {
  Log::Info("Version: " + std::to_string(Version) + ", AppsCount: " + std::to_string(AppsCount));
}
