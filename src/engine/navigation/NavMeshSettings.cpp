#include "engine/navigation/NavMeshSettings.h"

void NavMeshSettings::Reflect(TypeBuilder<NavMeshSettings>& t) {
  t.Field("agentRadius", &NavMeshSettings::agentRadius)
      .Field("agentHeight", &NavMeshSettings::agentHeight)
      .Field("agentClimb", &NavMeshSettings::agentClimb)
      .Field("agentSlope", &NavMeshSettings::agentSlope)
      .Field("cellSize", &NavMeshSettings::cellSize)
      .Field("cellHeight", &NavMeshSettings::cellHeight);
}
