#include "game/all/GameTypes.h"

#include "game/characters/CharacterTypes.h"
#include "game/content/GameContentTypes.h"
#include "game/core/GameCoreTypes.h"
#include "game/frontend/FrontendTypes.h"

void RegisterGameTypes() {
  RegisterGameContentTypes();
  RegisterGameCoreTypes();
  RegisterFrontendTypes();
  RegisterCharacterTypes();
}
