#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneEvent.h"
#include "engine/render/Camera.h"

// A waypoint of a camera path in world space. `travelTime` is the seconds taken to
// reach it from the previous waypoint; 0 or less takes the path's own.
struct CameraPathPoint {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float travelTime = 0.0f;
  static void Reflect(TypeBuilder<CameraPathPoint>& t);
};

// Optional on a waypoint entity: its own travel time.
class CameraPathWaypoint : public Component {
 public:
  float travelTime = 0.0f;
  static void Reflect(TypeBuilder<CameraPathWaypoint>& t);
};

// Flies a camera through waypoints on game time: positions on a Catmull-Rom curve and
// rotations on a spherical cubic through every waypoint, so it neither stops nor jerks
// at one (or the view is turned toward the `lookAt` entity when set). The waypoints
// are the children of `waypointRoot` in child order when it is set, read each time
// the path starts, else the `waypoints` list as written. Without a loop, the path
// finishes on its last waypoint and calls `onFinished`.
class CameraPath : public Component {
 public:
  Ref<Camera> camera;
  Ref<Entity> waypointRoot;
  std::vector<CameraPathPoint> waypoints;
  float travelTime = 2.0f;
  bool playOnStart = true;
  bool loop = false;
  Ref<Entity> lookAt;
  SceneEvent onFinished;

  // From the first waypoint, or on from where Stop left it.
  void Play();
  void Stop();
  bool stopped() const { return !playing_; }
  bool finished() const { return finished_; }
  // The last waypoint the camera has reached: 0 once playing, the last index when
  // finished, -1 for a path without waypoints (so count == current + 1 holds then too).
  int currentWaypoint() const { return waypoints.empty() ? -1 : current_; }
  int waypointCount() const { return static_cast<int>(waypoints.size()); }

  void Start() override;
  void Update() override;
  static void Reflect(TypeBuilder<CameraPath>& t);

 private:
  void ReadWaypoints();
  float SegmentTime(int to) const;
  void Advance(float dt);
  void PlaceCamera() const;
  int Wrap(int index) const;
  glm::vec3 ControlPoint(int index) const;
  glm::quat ControlRotation(int index) const;
  glm::quat SmoothRotation(float u) const;

  bool playing_ = false;
  bool finished_ = false;
  bool begun_ = false;
  int current_ = 0;
  float elapsed_ = 0.0f;  // seconds into the segment that leaves `current_`
};
