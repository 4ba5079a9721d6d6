#pragma once

// Registers the reflected types of the kit.
void RegisterCameraPathKitTypes();
