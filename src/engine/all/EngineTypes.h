#pragma once

// Registers the reflected types and asset loaders of every engine library.
void RegisterEngineTypes();
