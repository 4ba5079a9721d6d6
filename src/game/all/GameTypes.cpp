#include "game/all/GameTypes.h"

void RegisterGameTypes() {}
