/*
 * Puts the type registration of the kits and the game's libraries behind a single call, so that a
 * caller need not know the separate libraries. Each library keeps its own list of types, and this
 * code only runs those lists one after another.
 */
#include "game/all/GameTypes.h"

#include "game/ads/AdsTypes.h"
#include "game/characters/CharacterTypes.h"
#include "game/content/GameContentTypes.h"
#include "game/core/GameCoreTypes.h"
#include "game/economy/EconomyTypes.h"
#include "game/economy/store/StoreTypes.h"
#include "game/frontend/FrontendTypes.h"
#include "game/frontend/tutorial/TutorialTypes.h"
#include "game/menu/MenuTypes.h"
#include "game/mission/BulletTypes.h"
#include "game/mission/MissionFlowTypes.h"
#include "game/mission/RanksTypes.h"
#include "game/promo/PromoTypes.h"
#include "game/sceneutil/SceneUtilTypes.h"
#include "game/weapons/WeaponsTypes.h"
#include "kits/KitTypes.h"

void RegisterGameTypes() {
  // A new library needs both its include above and a call in this list, or its types are not
  // registered from here.
  RegisterKitTypes();
  RegisterGameContentTypes();
  RegisterGameCoreTypes();
  RegisterFrontendTypes();
  RegisterCharacterTypes();
  RegisterTutorialTypes();
  RegisterEconomyTypes();
  RegisterStoreTypes();
  RegisterRanksTypes();
  RegisterBulletTypes();
  RegisterWeaponsTypes();
  RegisterMissionFlowTypes();
  RegisterSceneUtilTypes();
  RegisterAdsTypes();
  RegisterPromoTypes();
  RegisterMenuTypes();
}
