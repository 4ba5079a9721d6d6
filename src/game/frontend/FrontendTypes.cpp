/*
 * Enters the front end's types in the shared type registry with one call. A further reflected type
 * needs both its include and its Register line here. Loader is listed too, though it is a plain
 * struct held by components.
 */
#include "game/frontend/FrontendTypes.h"

#include "engine/core/Reflection.h"
#include "game/frontend/AudioManager.h"
#include "game/frontend/BackdropParallax.h"
#include "game/frontend/BackgroundMusic.h"
#include "game/frontend/ClickSound.h"
#include "game/frontend/Loader.h"
#include "game/frontend/LoadingTip.h"
#include "game/frontend/OptionsManager.h"
#include "game/frontend/StartUpHandOver.h"

void RegisterFrontendTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<Loader>();
  registry.Register<LoadingTip>();
  registry.Register<AudioManager>();
  registry.Register<BackgroundMusic>();
  registry.Register<ClickSound>();
  registry.Register<OptionsManager>();
  registry.Register<BackdropParallax>();
  registry.Register<StartUpHandOver>();
}
