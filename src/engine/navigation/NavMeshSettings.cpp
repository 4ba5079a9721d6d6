/*
 * Registers the bake settings by name, each with the range it must keep to; the fields reflected
 * are the same six that BakeSettings() hands to the baker.
 */
#include "engine/navigation/NavMeshSettings.h"

void NavMeshSettings::Reflect(TypeBuilder<NavMeshSettings>& t) {
  using namespace NavigationRanges;
  t.Field("agentRadius", &NavMeshSettings::agentRadius, kAgentRadius)
      .Field("agentHeight", &NavMeshSettings::agentHeight, kAgentHeight)
      .Field("agentClimb", &NavMeshSettings::agentClimb, kAgentClimb)
      .Field("agentSlope", &NavMeshSettings::agentSlope, kAgentSlope)
      .Field("cellSize", &NavMeshSettings::cellSize, kCellSize)
      .Field("cellHeight", &NavMeshSettings::cellHeight, kCellHeight);
}
