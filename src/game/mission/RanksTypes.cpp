/*
 * Puts the rank record, the component that awards experience and the home-page display into the
 * shared type registry.
 */
#include "game/mission/RanksTypes.h"

#include "game/mission/RankAndXpGUI.h"
#include "game/mission/RanksManager.h"
#include "game/mission/RanksTracker.h"

void RegisterRanksTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<RanksTracker>();
  registry.Register<RanksManager>();
  registry.Register<RankAndXpGUI>();
}
