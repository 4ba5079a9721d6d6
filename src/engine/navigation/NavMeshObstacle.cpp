#include "engine/navigation/NavMeshObstacle.h"

void NavMeshObstacle::Reflect(TypeBuilder<NavMeshObstacle>& t) {
  t.Field("center", &NavMeshObstacle::center).Field("size", &NavMeshObstacle::size);
}
