#pragma once

// Registers the mission weapon setup's reflected types with the type registry.
void RegisterWeaponsTypes();
