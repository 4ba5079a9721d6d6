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
// zero and a known currency.
void CheckWeaponsList(const WeaponsList& list, ContentReport& report);
// Titles present and distinct (they are store keys); radar cells listed first.
void CheckSuppliesList(const SuppliesList& list, ContentReport& report);
// At least one level; each level has its prefab and a spawn point inside it.
void CheckMap(const SO_Map& map, PrefabProbe& probe, ContentReport& report);
// Every listed map present and checked; `missionScenes` maps expected (negative: unknown).
void CheckMapsList(const MapsList& list, int missionScenes, PrefabProbe& probe, ContentReport& report);
