/*
 * Steps the two camera sequences of a mission frame by frame: the opening cinematic, run to its
 * end or skipped, and the zoom on the dead human after a failure. Both end by handing over to a
 * panel, so camera state and panels are checked together.
 */
#include "engine/render/Camera.h"
#include "game/mission/CenimaticCameraFinished.h"
#include "game/mission/LevelEndCamera.h"
#include "game/mission/MissionFlowFixture.h"
#include "kits/camera_path/CameraPath.h"

namespace {

class MissionSequences : public MissionFlowTest {
 protected:
  static CameraPath& Path() { return *FindEntity("Cinematic")->Get<CameraPath>(); }
};

TEST_F(MissionSequences, TheCinematicEndsOnItsLastWaypointAndTheHudComesUpInItsPlace) {
  Mission(0, 0);
  auto& watcher = *FindObjectOfType<CenimaticCameraFinished>();
  int frames = 0;
  // The limit of 300 frames, 5 seconds at 60 a second, keeps a path that never ends from hanging
  // the run.
  while (!watcher.isCameraStopped && frames++ < 300) {
    EXPECT_LT(Path().currentWaypoint(), 4);
    Step();
  }
  ASSERT_TRUE(watcher.isCameraStopped);
  EXPECT_EQ(Path().currentWaypoint(), 4);
  EXPECT_FALSE(Path().camera->enabled());

  Step();
  EXPECT_FALSE(Shown("skip"));
  EXPECT_TRUE(Shown("gameplay"));
  EXPECT_FALSE(watcher.enabled());
}

TEST_F(MissionSequences, SkippingMidPathSwitchesThePathsCameraOffAndShowsTheHud) {
  GameManager& gm = Mission(0, 0);
  Step(10);
  // Makes sure the skip really happens mid-path, before waypoint 4 ends the cinematic by itself.
  ASSERT_LT(Path().currentWaypoint(), 4);
  gm.SkipCenimatic();
  EXPECT_FALSE(Path().camera->enabled());
  EXPECT_FALSE(Shown("skip"));
  EXPECT_TRUE(Shown("gameplay"));
}

TEST_F(MissionSequences, TheLevelEndCameraZoomsOnTheDeadFromThePlayersPlaceUntilTheWorldFreezes) {
  GameManager& gm = Mission(0, 0);
  gm.deadHumanPosition = glm::vec3(0, 0, 18);
  LevelEndCamera& endCamera = LevelEndCamera::Instance();
  Camera& view = *endCamera.cenimCamera;
  EXPECT_FALSE(view.entity().activeSelf());  // off until a failure

  gm.LevelFailed();
  EXPECT_TRUE(view.entity().activeSelf());
  Step();
  EXPECT_EQ(view.transform().Position(), glm::vec3(1, 6, -4));
  // A dot product above 0.999 means the view points within about 2.6 degrees of the dead human.
  EXPECT_GT(glm::dot(view.transform().Forward(), glm::normalize(glm::vec3(0, 0, 18) - glm::vec3(1, 6, -4))), 0.999f);
  const float firstZoom = view.fieldOfView;
  EXPECT_LT(firstZoom, 60.0f);
  EXPECT_GT(firstZoom, 30.0f);

  Step(4);  // frozen under the failure panel
  const float frozenZoom = view.fieldOfView;
  EXPECT_LT(frozenZoom, firstZoom);
  // With time stopped, thirty more frames must leave the zoom exactly where it was.
  Step(30);
  EXPECT_EQ(view.fieldOfView, frozenZoom);
}

}  // namespace
