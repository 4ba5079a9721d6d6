#pragma once

#include <string>
#include <string_view>

class WeaponsList;

// Preference keys of the keyed progress values. Their texts are stored data: a
// key changes only with a migration of the stored values.

// The list's text form, part of every per-weapon key: its asset name, then " (WeaponsList)".
std::string WeaponsListText(const WeaponsList& list);
// prefix + list text + weapon index, e.g. "POWERPrimaryWeapons (WeaponsList)2".
std::string WeaponProgressKey(std::string_view prefix, const WeaponsList& list, int weapon);
// prefix + map index, e.g. "WeaponTrailLevel3"; the level reached on a map has no prefix.
std::string MapProgressKey(std::string_view prefix, int map);
