/*
 * Makes the content types known to the type registry, the structs and components by plain
 * registration and the catalogue assets through RegisterCatalogueLoader. This has to happen before
 * ValidateContent, which looks up each catalogue's "type" name in that registry.
 */
#include "game/content/GameContentTypes.h"

#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "game/content/CatalogueLoader.h"
#include "game/content/LevelList.h"
#include "game/content/MapButtonsClass.h"
#include "game/content/MapCopier.h"
#include "game/content/MapsList.h"
#include "game/content/SuppliesList.h"
#include "game/content/WeaponUpdatesValue.h"
#include "game/content/WeaponsList.h"

void RegisterGameContentTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<Sprite>();
  registry.Register<WeaponInfo>();
  registry.Register<WeaponUpgrades>();
  registry.Register<UpdateValues>();
  registry.Register<SupplyInfo>();
  registry.Register<Level>();
  registry.Register<Map>();
  registry.Register<MapButtonsClass>();
  registry.Register<LevelObject>();
  registry.Register<LevelHandler>();
  registry.Register<LevelBehavior>();
  registry.Register<MapCopier>();
  // The types from here on derive from Asset and live in files of their own; Map is registered
  // above because it occurs only inline, inside MapsList.
  RegisterCatalogueLoader<WeaponsList>();
  RegisterCatalogueLoader<WeaponUpdatesValue>();
  RegisterCatalogueLoader<SuppliesList>();
  RegisterCatalogueLoader<SO_Map>();
  RegisterCatalogueLoader<MapsList>();
  RegisterCatalogueLoader<LevelList>();
}
