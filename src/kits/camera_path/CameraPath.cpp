/*
 * Moves a camera along a list of waypoints, one segment at a time. The state is the waypoint last
 * reached (`current_`) and the seconds since it (`elapsed_`): Advance changes them, and
 * PlaceCamera turns them into a pose without changing them. Play reads the waypoints on a fresh
 * start, then Update advances and places the camera until the path ends or Stop clears `playing_`.
 * Wrap, ControlPoint and ControlRotation settle what lies beyond the ends.
 */
#include "kits/camera_path/CameraPath.h"

#include <algorithm>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

void CameraPathPoint::Reflect(TypeBuilder<CameraPathPoint>& t) {
  t.Field("position", &CameraPathPoint::position)
      .Field("rotation", &CameraPathPoint::rotation)
      .Field("travelTime", &CameraPathPoint::travelTime, {0.0, 3600.0});
}

void CameraPathWaypoint::Reflect(TypeBuilder<CameraPathWaypoint>& t) {
  t.Field("travelTime", &CameraPathWaypoint::travelTime, {0.0, 3600.0});
}

void CameraPath::Reflect(TypeBuilder<CameraPath>& t) {
  t.Field("camera", &CameraPath::camera)
      .Field("waypointRoot", &CameraPath::waypointRoot)
      .Field("waypoints", &CameraPath::waypoints)
      .Field("travelTime", &CameraPath::travelTime, {0.01, 3600.0})
      .Field("playOnStart", &CameraPath::playOnStart)
      .Field("loop", &CameraPath::loop)
      .Field("lookAt", &CameraPath::lookAt)
      .Field("onFinished", &CameraPath::onFinished)
      .Operation("Play", &CameraPath::Play)
      .Operation("Stop", &CameraPath::Stop);
}

namespace {

glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float u) {
  const float u2 = u * u, u3 = u2 * u;
  // At u = 0 this gives p1 and at u = 1 it gives p2; p0 and p3 only shape the slope there.
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

}  // namespace

void CameraPath::Start() {
  // A path already begun by an earlier Play, even one stopped since, is left alone.
  if (playOnStart && !begun_) Play();
}

void CameraPath::ReadWaypoints() {
  if (!waypointRoot) return;
  waypoints.clear();
  for (Entity* child : waypointRoot->children()) {
    const auto* own = child->Get<CameraPathWaypoint>();
    waypoints.push_back({child->transform().Position(), child->transform().Rotation(), own ? own->travelTime : 0.0f});
  }
}

void CameraPath::Play() {
  if (playing_) return;
  // A stopped path keeps `current_` and `elapsed_` and goes on mid-segment; only a first or a
  // finished run starts over.
  if (!begun_ || finished_) {
    ReadWaypoints();
    if (waypoints.empty()) Log::Error("Camera path on \"" + entity().name + "\" has no waypoints");
    begun_ = true;
    finished_ = false;
    current_ = 0;
    elapsed_ = 0.0f;
  }
  playing_ = true;
  PlaceCamera();
  // An open path with one waypoint is already at its end, so `onFinished` runs before Play
  // returns.
  if (waypoints.size() == 1 && !loop) Advance(0.0f);
}

void CameraPath::Stop() { playing_ = false; }

// Needs at least one waypoint, which Advance and PlaceCamera check first. With four waypoints,
// index -1 gives 3 on a loop and 0 on an open path.
int CameraPath::Wrap(int index) const {
  const int count = waypointCount();
  return loop ? (index % count + count) % count : std::clamp(index, 0, count - 1);
}

// A waypoint's position; past the ends of an open path, the end waypoint mirrored
// through its neighbour, so the curve leaves and reaches the ends without bending back.
glm::vec3 CameraPath::ControlPoint(int index) const {
  const int count = waypointCount();
  if (loop || (index >= 0 && index < count)) return waypoints[Wrap(index)].position;
  const int end = index < 0 ? 0 : count - 1;
  const int neighbour = index < 0 ? std::min(1, count - 1) : std::max(count - 2, 0);
  // With the first two waypoints at x = 0 and x = 10, index -1 gives x = -10. A lone waypoint is
  // its own neighbour and gives its own position.
  return 2.0f * waypoints[end].position - waypoints[neighbour].position;
}

// A waypoint's rotation; past the ends of an open path, the end's turn from its
// neighbour repeated, so the view leaves and reaches the ends turning evenly.
glm::quat CameraPath::ControlRotation(int index) const {
  const int count = waypointCount();
  if (loop || (index >= 0 && index < count)) return waypoints[Wrap(index)].rotation;
  const int end = index < 0 ? 0 : count - 1;
  const int neighbour = index < 0 ? std::min(1, count - 1) : std::max(count - 2, 0);
  const glm::quat& atEnd = waypoints[end].rotation;
  // For turns of 0 and 30 degrees about one axis, index -1 gives -30 degrees.
  return atEnd * glm::inverse(waypoints[neighbour].rotation) * atEnd;
}

// Spherical cubic interpolation across the segment leaving `current_`, so the view
// turns on through a waypoint instead of stopping there.
glm::quat CameraPath::SmoothRotation(float u) const {
  glm::quat before = ControlRotation(current_ - 1);
  const glm::quat from = ControlRotation(current_);
  glm::quat to = ControlRotation(current_ + 1);
  glm::quat after = ControlRotation(current_ + 2);
  // The same rotation has two quaternions: keep each in the hemisphere of its neighbour.
  if (glm::dot(before, from) < 0.0f) before = -before;
  if (glm::dot(to, from) < 0.0f) to = -to;
  // Compared with `to` after its own flip, so the order of these checks matters.
  if (glm::dot(after, to) < 0.0f) after = -after;
  const glm::quat leaving = glm::intermediate(before, from, to);
  const glm::quat arriving = glm::intermediate(from, to, after);
  return glm::normalize(glm::squad(from, to, leaving, arriving, u));
}

float CameraPath::SegmentTime(int to) const {
  // `to` is the waypoint the segment arrives at, so a loop's closing segment uses the first
  // waypoint's time.
  const float own = waypoints[Wrap(to)].travelTime;
  return own > 0.0f ? own : travelTime;
}

void CameraPath::Update() {
  if (!playing_) return;
  Advance(Time::deltaTime());
  PlaceCamera();
}

// Moves on by `dt`, past as many waypoints as it covers.
void CameraPath::Advance(float dt) {
  const int count = waypointCount();
  if (count == 0) return;
  elapsed_ += dt;
  while (playing_) {
    const bool atEnd = !loop && current_ >= count - 1;
    if (atEnd) {
      // The flags are settled before the event, so a handler may call Play and start the path
      // again.
      playing_ = false;
      finished_ = true;
      elapsed_ = 0.0f;
      onFinished.Invoke();
      return;
    }
    const float segment = SegmentTime(current_ + 1);
    if (elapsed_ < segment) return;
    // The remainder carries over: 2.5 seconds over one-second segments passes two waypoints and
    // leaves 0.5.
    elapsed_ -= segment;
    current_ = Wrap(current_ + 1);
  }
}

void CameraPath::PlaceCamera() const {
  if (!camera || waypoints.empty()) return;
  const int count = waypointCount();
  const bool onLast = !loop && current_ >= count - 1;
  // No segment leaves the last waypoint of an open path, so u stays 0 and the camera rests exactly
  // on it.
  const float u = onLast ? 0.0f : std::clamp(elapsed_ / SegmentTime(current_ + 1), 0.0f, 1.0f);
  const CameraPathPoint& from = waypoints[Wrap(current_)];
  const CameraPathPoint& to = waypoints[Wrap(current_ + 1)];
  const glm::vec3 position =
      CatmullRom(ControlPoint(current_ - 1), from.position, to.position, ControlPoint(current_ + 2), u);
  Transform& view = camera->transform();
  if (lookAt) {
    view.SetPosition(position);
    view.LookAt(lookAt->transform().Position());
    return;
  }
  view.SetPositionAndRotation(position, SmoothRotation(u));
}
