#pragma once

// Registers the ranks' reflected types with the type registry.
void RegisterRanksTypes();
