/*
 * Joins the parts of preference keys with no separator, so a map prefix must not end in a digit:
 * "A1" with map 2 and "A" with map 12 both give "A12".
 */
#include "game/core/ProgressKeys.h"

#include "engine/core/TypeName.h"
#include "game/content/WeaponsList.h"

std::string WeaponsListText(const WeaponsList& list) { return list.name + " (" + TypeName<WeaponsList>() + ")"; }

std::string WeaponProgressKey(std::string_view prefix, const WeaponsList& list, int weapon) {
  return std::string(prefix) + WeaponsListText(list) + std::to_string(weapon);
}

std::string MapProgressKey(std::string_view prefix, int map) { return std::string(prefix) + std::to_string(map); }
