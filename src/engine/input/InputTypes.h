#pragma once

// Registers the input library's reflected types.
void RegisterInputTypes();
