#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/physics/RayGrid.h"

// Bullet's bounding volume tree broadphase, which also files every object's
// bounds in a RayGrid for short rays. Bullet sets bounds only through these
// calls, so the grid follows every object however it moved.
class GriddedBroadphase : public btDbvtBroadphase {
 public:
  GriddedBroadphase();
  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;

  RayGrid& grid() { return grid_; }

 private:
  RayGrid grid_;
};
