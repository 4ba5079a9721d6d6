/*
 * Registers the camera path's waypoint struct and its two components with the type registry.
 */
#include "kits/camera_path/CameraPathKitTypes.h"

#include "kits/camera_path/CameraPath.h"

void RegisterCameraPathKitTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<CameraPathPoint>();
  registry.Register<CameraPathWaypoint>();
  registry.Register<CameraPath>();
}
