#pragma once

// Registers the front end's reflected types (scene loading, game audio, the menu).
void RegisterFrontendTypes();
