/*
 * Registers KeyTrigger with the type registry, making its reflected fields available.
 */
#include "engine/input/InputTypes.h"

#include "engine/core/Reflection.h"
#include "engine/input/KeyTrigger.h"

void RegisterInputTypes() { TypeRegistry::Get().Register<KeyTrigger>(); }
