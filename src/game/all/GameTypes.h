#pragma once

// Registers the reflected types of every game library.
void RegisterGameTypes();
