#pragma once

// Registers the characters' reflected types (behaviour, health and hits, sounds,
// appearance) with the type registry.
void RegisterCharacterTypes();
