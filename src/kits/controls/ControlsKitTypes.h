#pragma once

// Registers the on-screen controls kit's components.
void RegisterControlsKitTypes();
