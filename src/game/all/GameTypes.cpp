#include "game/all/GameTypes.h"

#include "game/content/GameContentTypes.h"
#include "game/core/GameCoreTypes.h"

void RegisterGameTypes() {
  RegisterGameContentTypes();
  RegisterGameCoreTypes();
}
