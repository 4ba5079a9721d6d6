/*
 * Hands the scene utilities' types to the type registry in a single call. Components go through
 * Register, while SMB_Handler, which belongs to an animator state and not to an entity, goes
 * through RegisterStateMachineBehaviour.
 */
#include "game/sceneutil/SceneUtilTypes.h"

#include "game/sceneutil/ActiveSwitch.h"
#include "game/sceneutil/EdgeClimbTriggerActivate.h"
#include "game/sceneutil/EnableDisableGos.h"
#include "game/sceneutil/InstantiateGos.h"
#include "game/sceneutil/InstantiateLightmapPrefab.h"
#include "game/sceneutil/PrefabInstantiate.h"
#include "game/sceneutil/SmbLinker.h"

void RegisterSceneUtilTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<ActiveSwitch>();
  registry.Register<ClsEnableDisableGos>();
  registry.Register<EnableDisableGos>();
  registry.Register<InstantiateGos>();
  registry.Register<InstantiateLightmapPrefab>();
  registry.Register<PrefabInstantiate>();
  registry.Register<SmbLinker>();
  registry.Register<EdgeClimbTriggerActivate>();
  registry.Register<InitEasyMobile>();
  RegisterStateMachineBehaviour<SMB_Handler>();
}
