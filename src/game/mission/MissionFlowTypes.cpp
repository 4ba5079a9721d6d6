/*
 * Adds the mission flow's types to the shared type registry in one call. GamePlayUI and
 * SkipCenimatic are plain records that the controller holds as fields; the others stand on their
 * own. A new type in this flow needs a line here besides its own Reflect.
 */
#include "game/mission/MissionFlowTypes.h"

#include "engine/core/Reflection.h"
#include "game/mission/BloodEffect.h"
#include "game/mission/CanvasLookAt.h"
#include "game/mission/CenimaticCameraFinished.h"
#include "game/mission/CompanionCanvases.h"
#include "game/mission/FadeManager.h"
#include "game/mission/GameManager.h"
#include "game/mission/GamePlayUI.h"
#include "game/mission/GameStart.h"
#include "game/mission/LevelEndCamera.h"
#include "game/mission/MissionBriefing.h"
#include "game/mission/PlayerMove.h"
#include "game/mission/PlayerPosition.h"
#include "game/mission/RadarButtonFillBar.h"
#include "game/mission/SkipCenimatic.h"
#include "game/mission/ZombieDetector.h"

void RegisterMissionFlowTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<GamePlayUI>();
  registry.Register<SkipCenimatic>();
  registry.Register<GameManager>();
  registry.Register<BloodEffect>();
  registry.Register<CanvasLookAt>();
  registry.Register<RadarButtonFillBar>();
  registry.Register<CenimaticCameraFinished>();
  registry.Register<LevelEndCamera>();
  registry.Register<GameStart>();
  registry.Register<FadeManager>();
  registry.Register<PlayerMove>();
  // ZombieDetector and PlayerPosition reflect no fields, yet they are registered so that the
  // registry knows the types themselves.
  registry.Register<ZombieDetector>();
  registry.Register<PlayerPosition>();
  registry.Register<CompanionCanvases>();
  registry.Register<MissionBriefing>();
}
