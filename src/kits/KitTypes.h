#pragma once

// Registers the reflected types of every kit.
void RegisterKitTypes();
