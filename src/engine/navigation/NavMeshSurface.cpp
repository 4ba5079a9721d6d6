/*
 * Registers the surface's fields for reflection, the numeric ones with their ranges; shape has
 * none, its values being those listed in EnumNames.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/navigation/NavigationRanges.h"

void NavMeshSurface::Reflect(TypeBuilder<NavMeshSurface>& t) {
  using namespace NavigationRanges;
  t.Field("shape", &NavMeshSurface::shape)
      .Field("center", &NavMeshSurface::center, kOffset)
      .Field("size", &NavMeshSurface::size, kSurfaceExtent)
      .Field("heights", &NavMeshSurface::heights, kHeight)
      .Field("heightColumns", &NavMeshSurface::heightColumns, kHeightColumns);
}
