/*
 * Enters the economy's types in the registry in one call. EnergyTimer is a plain struct rather
 * than a component, but is registered as well, ahead of the EnergyManager that holds one as a
 * field.
 */
#include "game/economy/EconomyTypes.h"

#include "game/economy/AdManager.h"
#include "game/economy/ChestBox.h"
#include "game/economy/ChestBoxManager.h"
#include "game/economy/EnergyManager.h"
#include "game/economy/EnergyTimer.h"
#include "game/economy/OutOfEnergyPrompt.h"

void RegisterEconomyTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<ChestBox>();
  registry.Register<ChestBoxManager>();
  registry.Register<EnergyTimer>();
  registry.Register<EnergyManager>();
  registry.Register<AdManager>();
  registry.Register<OutOfEnergyPrompt>();
}
