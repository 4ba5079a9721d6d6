#pragma once

// Registers the economy's reflected types with the type registry.
void RegisterEconomyTypes();
