#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/promo/AppItem.h"

// The parsed descriptor of the maker's other apps: a version and the entries in document
// order (an entry's index also names its icon file).
struct MoreAppsDescriptor {
  int32_t AppsCount = 0;
  int32_t Version = 0;
  std::vector<AppItem> Items;

  // Reads the descriptor's JSON: "Version" (a number, or a string holding a whole number; else
  // 0) and the list under "AppsList-Android" (absent: no entries), each element an object whose
  // "AdType", "AppTitle", "IconUrl" and "Id" are strings when present. Text that is not JSON, a
  // document that is not an object, a list that is not an array of objects or a text of another
  // type refuses the whole descriptor: nullopt.
  static std::optional<MoreAppsDescriptor> Parse(std::string_view json);

  // Logs "Version: ..., AppsCount: ...".
  void Print() const;
};
