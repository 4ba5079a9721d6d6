#include "engine/physics/GriddedBroadphase.h"

// A moving object's box in the tree reaches ahead of it by half its size, so
// that an object walking steadily is re-filed in the tree, and its pairs
// looked for again, every few steps rather than every step.
GriddedBroadphase::GriddedBroadphase() { setVelocityPrediction(1.0f); }

btBroadphaseProxy* GriddedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                  void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                  btDispatcher* dispatcher) {
  btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                           collisionFilterMask, dispatcher);
  grid_.Place(*proxy);
  return proxy;
}

void GriddedBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  grid_.Remove(*proxy);
  btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void GriddedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher* dispatcher) {
  btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
  grid_.Place(*proxy);
}
