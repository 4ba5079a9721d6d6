#pragma once

// Registers the advertising subsystem's reflected types.
void RegisterAdsTypes();
