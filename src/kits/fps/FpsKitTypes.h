#pragma once

// Registers the first-person shooter kit's components.
void RegisterFpsKitTypes();
