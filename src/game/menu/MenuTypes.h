#pragma once

// Registers the menu's types (the menu controller and its sub-records).
void RegisterMenuTypes();
