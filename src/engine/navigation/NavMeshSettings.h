#pragma once

#include "engine/core/Reflection.h"
#include "engine/navigation/NavigationRanges.h"

// The agent a scene's navmesh is baked for, and the bake's resolution.
struct NavMeshBakeSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;
  float agentSlope = 45.0f;  // degrees
  float cellSize = 0.25f;
  float cellHeight = 0.1f;
};

// Placed once in a scene to override the default bake settings.
class NavMeshSettings : public Component {
 public:
  float agentRadius = NavMeshBakeSettings{}.agentRadius;
  float agentHeight = NavMeshBakeSettings{}.agentHeight;
  float agentClimb = NavMeshBakeSettings{}.agentClimb;
  float agentSlope = NavMeshBakeSettings{}.agentSlope;
  float cellSize = NavMeshBakeSettings{}.cellSize;
  float cellHeight = NavMeshBakeSettings{}.cellHeight;

  NavMeshBakeSettings BakeSettings() const {
    return {agentRadius, agentHeight, agentClimb, agentSlope, cellSize, cellHeight};
  }
  static void Reflect(TypeBuilder<NavMeshSettings>& t);
};
