#include "engine/navigation/NavMeshSurface.h"

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
  t.Field("shape", &NavMeshSurface::shape)
      .Field("center", &NavMeshSurface::center)
      .Field("size", &NavMeshSurface::size)
      .Field("heights", &NavMeshSurface::heights)
      .Field("heightColumns", &NavMeshSurface::heightColumns);
}
