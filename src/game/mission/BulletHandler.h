#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Reflection.h"
#include "game/mission/ClassTimeScales.h"

class Animation;
class AudioSource;

// The bullet camera's bullet: launched at the last zombie's hit point, it flies
// straight there while the global time scale, the physics step, its own speed,
// its sound's pitch and its animation change in stages as the remaining distance
// falls (0 launch, 1 and 2 at the two distance marks, 3 arrival). On arrival it
// deals the killing damage, shows its hit effect and, after `DestroyDelay`, ends
// the flight with the world frozen. `LifeTime` destroys it in any case.
class BulletHandler : public Component {
 public:
  std::string TargetTag = "Enemy";
  float LifeTime = 5.0f;
  glm::vec2 SpeedIntervals{0.0f};  // percentages of the start distance: the two stage marks
  float MinHitDistance = 1.0f;
  bool DestroyOnHit = true;
  float DestroyDelay = 0.2f;
  bool CameraStopBulletFollowOnHit = false;
  Ref<Animation> MyAnimation;
  Ref<Entity> BulletMesh;
  Ref<Entity> HitEffect;
  Ref<AudioSource> AS_Sfx;
  float distancePoint1 = 0.0f;
  float distancePoint2 = 0.0f;
  float distanceRemainPoint1 = 0.0f;
  float distanceRemainPoint2 = 0.0f;
  float startDistance = 0.0f;
  std::vector<ClassTimeScales> ClsTimeScales = std::vector<ClassTimeScales>(3);
  int32_t timeScaleId = 0;
  float BulletMoveLerpSpeed = 20.0f;
  float currentDistance = 0.0f;
  float currentTimeScale = 0.0f;
  float targetTimeScale = 0.0f;
  float targetFixedDeltaTimeFactor = 0.0f;
  float timeLerpSpeed = 0.0f;
  float bulletMoveSpeed = 0.0f;
  float targetBulletMoveSpeed = 0.0f;
  float currentAudioPitch = 0.0f;
  float targetAudioPitch = 0.0f;
  glm::vec3 targetPosition{0.0f};
  Ref<Entity> targetObject;
  bool isHeadShot = false;

  static void Reflect(TypeBuilder<BulletHandler>& t);
  void OnEnable() override;
  void Start() override;
  void Update() override;

  // Arms the bullet for a flight to `pos` on `target` and activates it.
  void FncFireActionBullet(glm::vec3 pos, Entity* target, bool isHeadshot);
  // Enters stage `id`; a stage before the last one counted is never re-entered.
  void ChangeTimeScale(int id);
  // Sets the four eased targets directly.
  void ChangeTimeScale(float timeScl, float fixedTimeFactor, float timeLerp, float moveSpeed);
  // The end of the flight, run by the engine's scheduler so that it outlives this component's hooks.
  Routine DelayedDestroy(float delay);

 private:
  void MoveBullet();
  void CheckDistanceRemaining();
  int CheckMethod3();
  void Arrive();
  void Ease();
  void PlayAudio(int id);
  void PlayAnimation(int id);
  void EndSequence();
};
