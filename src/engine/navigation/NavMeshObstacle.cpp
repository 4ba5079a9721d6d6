/*
 * Registers the obstacle's box for reflection: a bounded offset for its centre and non-negative
 * extents.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include "engine/navigation/NavigationRanges.h"

void NavMeshObstacle::Reflect(TypeBuilder<NavMeshObstacle>& t) {
  using namespace NavigationRanges;
  t.Field("center", &NavMeshObstacle::center, kOffset).Field("size", &NavMeshObstacle::size, kObstacleExtent);
}
