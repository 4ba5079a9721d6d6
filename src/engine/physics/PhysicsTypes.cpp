/*
 * Enters the four collider types and Rigidbody in the shared type registry, so that code which
 * looks types up there can find them.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

void RegisterPhysicsTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<BoxCollider>();
  registry.Register<SphereCollider>();
  registry.Register<CapsuleCollider>();
  registry.Register<MeshCollider>();
  registry.Register<Rigidbody>();
}
