#pragma once

#include "game/content/ContentReport.h"
#include "game/content/MapsList.h"
#include "game/content/PrefabProbe.h"
#include "game/content/SuppliesList.h"
#include "game/content/WeaponsList.h"

// The rules each catalogue keeps beyond its shape, reported against the
// catalogue's own file and the JSON path of the offending value.

// 1 to 32 weapons (ownership bit sets); per weapon min <= current <= max for
// power, zoom, stability and capacity, zooms within 2..20, upgrade steps above
// zero, a known currency, a name, costs and critical chance not below 0, a rank
// from 1, reload time and fire rate above 0, and an unlocking map from 0 to 31.
void CheckWeaponsList(const WeaponsList& list, ContentReport& report);
// At least one supply; titles present and distinct (they are store keys); radar
// cells listed first; known types and currencies, prices from 0, amounts from 1.
void CheckSuppliesList(const SuppliesList& list, ContentReport& report);
// At least one level; each level has its prefab and a spawn point inside it,
// rewards from 0 and at least one zombie to kill.
void CheckMap(const SO_Map& map, PrefabProbe& probe, ContentReport& report);
// Every listed map present and checked; `missionScenes` maps expected (negative: unknown).
void CheckMapsList(const MapsList& list, int missionScenes, PrefabProbe& probe, ContentReport& report);
