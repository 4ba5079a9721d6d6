/*
 * Flies the action bullet to a fixed point while slowing the whole world in stages.
 * FncFireActionBullet sets the distances and activates the entity. Each Update then moves the
 * bullet, turns the remaining distance into a stage from 0 to 3, loads that stage's target values
 * when it is new, eases the current values towards them and writes the result to the global clock.
 * Stage 3 is the arrival: the target takes damage, and the closing sequence can remove the bullet
 * and leave the world frozen.
 */
#include "game/mission/BulletHandler.h"

#include <algorithm>

#include <glm/gtx/compatibility.hpp>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Routines.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/characters/DamageEffector.h"
#include "game/mission/GameManager.h"

namespace {

// The flight's resting values, restored when it ends.
constexpr float kNormalTimeScale = 1.0f;
// Multiplied by the time scale to get the physics step: 0.02 at scale 1 is a step of 0.02 seconds.
constexpr float kNormalFixedDeltaTimeFactor = 0.02f;
constexpr float kNormalTimeLerpSpeed = 50.0f;
constexpr float kNormalBulletMoveSpeed = 50.0f;
// Both the value CheckMethod3 returns on arrival and the index of that stage in ClsTimeScales,
// hence the minimum of four entries.
constexpr int kArrivalStage = 3;
constexpr float kArrivalDamage = 100.0f;  // the killing blow, times the receiver's multiplier

// Covers a share of the remaining gap, capped at all of it so that a long frame cannot overshoot:
// rate 50 with dt 0.01 covers half, and from dt 0.02 on it lands exactly on the target.
float Ease(float from, float to, float rate, float dt) {
  return glm::lerp(from, to, std::clamp(rate * dt, 0.0f, 1.0f));
}

// The physics step shrinks with the time scale, so the number of steps per real second stays the
// same: scale 0.1 with factor 0.02 gives 0.002, which is 50 steps per real second, as at scale 1.
void SetWorldClock(float timeScale, float fixedDeltaTimeFactor) {
  Time::SetTimeScale(timeScale);
  Time::SetFixedDeltaTime(fixedDeltaTimeFactor * timeScale);
}

}  // namespace

// SpeedIntervals is limited to 0 to 100 because it holds percentages of the flight.
// ChangeTimeScale has two overloads, so the cast is needed to pick the one taking a stage number.
void BulletHandler::Reflect(TypeBuilder<BulletHandler>& t) {
  t.Field("TargetTag", &BulletHandler::TargetTag)
      .Field("LifeTime", &BulletHandler::LifeTime, FieldRange{0.0, 3600.0})
      .Field("SpeedIntervals", &BulletHandler::SpeedIntervals, FieldRange{0.0, 100.0})
      .Field("MinHitDistance", &BulletHandler::MinHitDistance, FieldRange{0.0, 1e4})
      .Field("DestroyOnHit", &BulletHandler::DestroyOnHit)
      .Field("DestroyDelay", &BulletHandler::DestroyDelay, FieldRange{0.0, 3600.0})
      .Field("CameraStopBulletFollowOnHit", &BulletHandler::CameraStopBulletFollowOnHit)
      .Field("MyAnimation", &BulletHandler::MyAnimation)
      .Field("BulletMesh", &BulletHandler::BulletMesh)
      .Field("HitEffect", &BulletHandler::HitEffect)
      .Field("AS_Sfx", &BulletHandler::AS_Sfx)
      .Field("distancePoint1", &BulletHandler::distancePoint1)
      .Field("distancePoint2", &BulletHandler::distancePoint2)
      .Field("distanceRemainPoint1", &BulletHandler::distanceRemainPoint1)
      .Field("distanceRemainPoint2", &BulletHandler::distanceRemainPoint2)
      .Field("startDistance", &BulletHandler::startDistance)
      .Field("ClsTimeScales", &BulletHandler::ClsTimeScales)
      .Field("timeScaleId", &BulletHandler::timeScaleId)
      .Field("BulletMoveLerpSpeed", &BulletHandler::BulletMoveLerpSpeed, FieldRange{0.0, 1e6})
      .Field("currentDistance", &BulletHandler::currentDistance)
      .Field("currentTimeScale", &BulletHandler::currentTimeScale)
      .Field("targetTimeScale", &BulletHandler::targetTimeScale)
      .Field("targetFixedDeltaTimeFactor", &BulletHandler::targetFixedDeltaTimeFactor)
      .Field("timeLerpSpeed", &BulletHandler::timeLerpSpeed)
      .Field("bulletMoveSpeed", &BulletHandler::bulletMoveSpeed)
      .Field("targetBulletMoveSpeed", &BulletHandler::targetBulletMoveSpeed)
      .Field("currentAudioPitch", &BulletHandler::currentAudioPitch)
      .Field("targetAudioPitch", &BulletHandler::targetAudioPitch)
      .Field("targetPosition", &BulletHandler::targetPosition)
      .Field("targetObject", &BulletHandler::targetObject)
      .Field("isHeadShot", &BulletHandler::isHeadShot)
      .Operation("ChangeTimeScale", static_cast<void (BulletHandler::*)(int)>(&BulletHandler::ChangeTimeScale));
}

void BulletHandler::OnEnable() {
  if (HitEffect) HitEffect->SetActive(false);
}

void BulletHandler::Start() {
  if (ClsTimeScales.size() <= kArrivalStage) {
    Log::Error("BulletHandler: ClsTimeScales needs a stage for launch, both marks and arrival (4), found " +
               std::to_string(ClsTimeScales.size()));
  }
  if (!ClsTimeScales.empty()) {
    const ClassTimeScales& launch = ClsTimeScales.front();
    // The launch scale is applied at once instead of being eased in, so the flight begins in slow
    // motion.
    currentTimeScale = targetTimeScale = launch.TargetTimeScale;
    SetWorldClock(launch.TargetTimeScale, launch.FixedDeltaTimeFactor);
  }
  // Upper limit for a bullet that never reaches its point.
  Object::Destroy(&entity(), LifeTime);
}

void BulletHandler::Update() {
  MoveBullet();
  CheckDistanceRemaining();
}

void BulletHandler::FncFireActionBullet(glm::vec3 pos, Entity* target, bool isHeadshot) {
  // Restarts the stage counter, so stage 0 is accepted again.
  timeScaleId = 0;
  isHeadShot = isHeadshot;
  targetPosition = pos;
  targetObject = target;
  startDistance = glm::distance(transform().Position(), pos);
  // With a start distance of 200 and intervals of 30 and 80, the marks lie 60 and 160 along the
  // path, leaving 140 and 40 to go. CheckMethod3 compares against these remaining distances.
  distancePoint1 = startDistance * SpeedIntervals.x / 100.0f;
  distancePoint2 = startDistance * SpeedIntervals.y / 100.0f;
  distanceRemainPoint1 = startDistance - distancePoint1;
  distanceRemainPoint2 = startDistance - distancePoint2;
  // Comes last so that OnEnable and the first Update already find the new distances and target.
  entity().SetActive(true);
}

void BulletHandler::MoveBullet() {
  // The bullet flies straight along its local negative Z axis and is not steered here, so it must
  // already face the target when fired. The scaled delta time makes it slow down with the world.
  transform().Translate(glm::vec3(0.0f, 0.0f, -bulletMoveSpeed * Time::deltaTime()), Space::Self);
}

void BulletHandler::CheckDistanceRemaining() {
  // The stage is chosen first so that easing already works with its targets in this frame. The
  // time scale reaches the clock eased, the step factor unchanged.
  ChangeTimeScale(CheckMethod3());
  Ease();
  SetWorldClock(currentTimeScale, targetFixedDeltaTimeFactor);
}

void BulletHandler::Arrive() {
  // Cleared before the target check, so it happens even when the target no longer exists.
  GameManager::Instance().isLastEnemy = false;
  if (!targetObject) return;
  if (DamageEffector* receiver = targetObject->GetInChildren<DamageEffector>()) {
    receiver->ApplyDamage(kArrivalDamage, isHeadShot);
  }
}

int BulletHandler::CheckMethod3() {
  currentDistance = glm::distance(transform().Position(), targetPosition);
  // Tested from the nearest limit outwards, because a bullet past the second mark is past the
  // first as well. With 140 and 40 remaining at the marks, distance 150 gives stage 0, 100 gives 1
  // and 40 gives 2.
  if (currentDistance <= MinHitDistance) {
    Arrive();
    return kArrivalStage;
  }
  if (currentDistance <= distanceRemainPoint2) return 2;
  if (currentDistance <= distanceRemainPoint1) return 1;
  return 0;
}

void BulletHandler::Ease() {
  // Real time is used so that slow motion does not slow down its own easing.
  const float dt = Time::unscaledDeltaTime();
  // The leading :: is required: inside the class the member Ease hides the free function.
  currentTimeScale = ::Ease(currentTimeScale, targetTimeScale, timeLerpSpeed, dt);
  bulletMoveSpeed = ::Ease(bulletMoveSpeed, targetBulletMoveSpeed, BulletMoveLerpSpeed, dt);
  currentAudioPitch = ::Ease(currentAudioPitch, targetAudioPitch, timeLerpSpeed, dt);
  if (AS_Sfx) AS_Sfx->pitch = currentAudioPitch;
}

void BulletHandler::ChangeTimeScale(int id) {
  // timeScaleId is the number of stages entered, so a stage already loaded is ignored on later
  // frames. In a flight through 0, 1, 2 and 3 it goes from 0 to 4, and with four entries the last
  // step reaches EndSequence.
  if (id < timeScaleId) return;
  // Raised before the range check, so that in an orderly flight a missing stage is logged once and
  // not on every frame.
  ++timeScaleId;
  if (id < 0 || id >= static_cast<int>(ClsTimeScales.size())) {
    Log::Error("BulletHandler: no stage " + std::to_string(id) + " in ClsTimeScales");
    return;
  }
  const ClassTimeScales& stage = ClsTimeScales[id];
  ChangeTimeScale(stage.TargetTimeScale, stage.FixedDeltaTimeFactor, stage.TimeLerpSpeed, stage.BulletMoveSpeed);
  PlayAudio(id);
  PlayAnimation(id);
  if (timeScaleId < static_cast<int>(ClsTimeScales.size())) return;
  EndSequence();
}

// Sets targets only; Ease brings the current values there over the next frames. The step factor
// has no eased counterpart and counts from the next clock update.
void BulletHandler::ChangeTimeScale(float timeScl, float fixedTimeFactor, float timeLerp, float moveSpeed) {
  targetTimeScale = timeScl;
  targetFixedDeltaTimeFactor = fixedTimeFactor;
  timeLerpSpeed = timeLerp;
  targetBulletMoveSpeed = moveSpeed;
}

void BulletHandler::PlayAudio(int id) {
  const ClassTimeScales& stage = ClsTimeScales[id];
  if (stage.Sfx && stage.PlaySfx && AS_Sfx) {
    AS_Sfx->loop = stage.LoopSfx;
    AS_Sfx->clip = stage.Sfx;
    AS_Sfx->Play();
  }
  // Set even when the stage has no sound of its own, so a clip still playing from an earlier stage
  // bends to the new pitch.
  targetAudioPitch = stage.TargetAudioPitch;
}

void BulletHandler::PlayAnimation(int id) {
  const ClassTimeScales& stage = ClsTimeScales[id];
  if (stage.AnimClip && stage.PlayAnimation && MyAnimation) MyAnimation->Play(stage.AnimClip->name);
}

void BulletHandler::EndSequence() {
  if (DestroyOnHit) {
    if (BulletMesh) BulletMesh->SetActive(false);
    if (HitEffect) HitEffect->SetActive(true);
    // The entity stays alive for the delay so that the hit effect can be seen; only the mesh is
    // hidden.
    Routines::Start(DelayedDestroy(DestroyDelay));
  }
  // Overrides the speed the arrival stage has just set, which is why EndSequence runs after the
  // stage is loaded. The bullet eases to a halt.
  if (CameraStopBulletFollowOnHit) targetBulletMoveSpeed = 0.0f;
}

Routine BulletHandler::DelayedDestroy(float delay) {
  // Taken before the wait, since the LifeTime limit set in Start may destroy the bullet first;
  // members must not be touched after that.
  const Ref<BulletHandler> self(this);
  co_await WaitSeconds{delay};
  if (!self) co_return;
  ChangeTimeScale(kNormalTimeScale, kNormalFixedDeltaTimeFactor, kNormalTimeLerpSpeed, kNormalBulletMoveSpeed);
  currentTimeScale = targetTimeScale = kNormalTimeScale;
  // The world stays frozen under the completion panel; the physics step goes back to
  // its normal length so that the slow-motion step does not outlive the flight.
  Time::SetTimeScale(0.0f);
  // Set directly because SetWorldClock would multiply the factor by the time scale of 0 and give a
  // step of 0.
  Time::SetFixedDeltaTime(kNormalFixedDeltaTimeFactor);
  // Also ends the Update calls, which would write currentTimeScale back to the clock and undo the
  // freeze.
  Destroy(&entity());
}
