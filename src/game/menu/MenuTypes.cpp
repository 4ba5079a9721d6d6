/*
 * Registers the two records that the menu controller holds by value, then the controller, whose
 * reflected fields include both.
 */
#include "game/menu/MenuTypes.h"

#include "engine/core/Reflection.h"
#include "game/menu/LevelManager.h"
#include "game/menu/MenuManager.h"
#include "game/menu/TransitionManager.h"

void RegisterMenuTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<TransitionManager>();
  registry.Register<LevelManager>();
  registry.Register<MenuManager>();
}
