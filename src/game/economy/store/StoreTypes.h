#pragma once

// Registers the store front's components and records.
void RegisterStoreTypes();
