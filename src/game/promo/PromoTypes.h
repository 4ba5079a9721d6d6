#pragma once

// Registers the cross-promotion's scene components.
void RegisterPromoTypes();
