#include "game/frontend/tutorial/TutorialTypes.h"

#include "engine/core/Reflection.h"
#include "game/frontend/tutorial/Tutorial.h"
#include "game/frontend/tutorial/TutorialManager.h"
#include "game/frontend/tutorial/TutorialObjects.h"
#include "game/frontend/tutorial/TutorialPanels.h"

void RegisterTutorialTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<Tutorial>();
  registry.Register<TutorialManager>();
  registry.Register<TutorialObjects>();
  registry.Register<TutorialPanels>();
}
