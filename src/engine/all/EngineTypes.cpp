#include "engine/all/EngineTypes.h"

void RegisterEngineTypes() {}
