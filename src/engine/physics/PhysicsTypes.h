#pragma once

// Registers the physics components (colliders, Rigidbody) with the type registry.
void RegisterPhysicsTypes();
