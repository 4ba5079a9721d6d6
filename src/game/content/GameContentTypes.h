#pragma once

// Registers the catalogue types (maps, weapons, supplies and their authoring
// aids) with the type registry and their loaders with the asset cache.
void RegisterGameContentTypes();
