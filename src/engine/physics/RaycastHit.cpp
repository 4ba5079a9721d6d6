/*
 * Goes through the collider handle, so a destroyed collider gives null.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

Entity* RaycastHit::entity() const { return collider ? &collider->entity() : nullptr; }
