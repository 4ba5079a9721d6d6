#pragma once

// Registers the tutorial's reflected types.
void RegisterTutorialTypes();
