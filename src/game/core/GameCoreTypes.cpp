/*
 * Registers the save types and the unsaved-progress notice with the shared type registry,
 * separately from the content types.
 */
#include "game/core/GameCoreTypes.h"

#include "engine/core/Reflection.h"
#include "game/core/SaveManager.h"
#include "game/core/SaveState.h"
#include "game/core/UnsavedProgressNotice.h"

void RegisterGameCoreTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<SaveState>();
  registry.Register<SaveManager>();
  registry.Register<UnsavedProgressNotice>();
}
