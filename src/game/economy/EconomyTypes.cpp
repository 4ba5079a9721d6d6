#include "game/economy/EconomyTypes.h"

#include "game/economy/ChestBox.h"
#include "game/economy/ChestBoxManager.h"

void RegisterEconomyTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<ChestBox>();
  registry.Register<ChestBoxManager>();
}
