#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/physics/RaycastHit.h"
#include "engine/core/LayerMask.h"
#include "game/core/Singleton.h"
#include "game/frontend/Loader.h"
#include "game/mission/GamePlayUI.h"
#include "game/mission/SkipCenimatic.h"

class BulletHandler;
class Button;
class Camera;
class CanvasLookAt;
class CenimaticCameraFinished;
class ChangeZombieShader;
class FpsWeapon;
class MapsList;
class Prefab;
class WeaponSwitcher;
struct Level;

// The controller of a mission scene. On the first frame it spawns the chosen level of the
// chosen map, places the player, counts zombies ("Zombie") and humans ("Human") and
// prepares the HUD. The characters report every death to it: the last zombie completes
// the mission (rewards, unlock, completion panel), any human fails it (level-end camera,
// failure panel). The panels' buttons call it directly through scene events.
class GameManager : public Singleton<GameManager> {
 public:
  // Scene-configured.
  bool showActionCamera = false;
  Ref<Entity> Player;
  GamePlayUI gamePlayUI;
  Ref<Camera> Cam;
  LayerMask TargetLayers;
  std::shared_ptr<Prefab> Bullet;
  Ref<BulletHandler> bulletHandlerScript;
  ::SkipCenimatic cenimaticCam;
  Loader sceneLoader;
  Ref<Button> nextWeaponButton;
  Ref<Button> previousWeaponButton;
  std::shared_ptr<MapsList> mapList;

  // Mission state.
  int32_t totalZombies = 0;
  int32_t totalHumans = 0;
  int32_t currentSelectedMap = 0;
  std::vector<Ref<ChangeZombieShader>> zombieShaders;
  bool isCameraAnimationStopped = false;
  Ref<CenimaticCameraFinished> ccf;
  int32_t remainingRadarSkills = 0;
  std::vector<Ref<CanvasLookAt>> zombieCanvasLookAt;
  int32_t totalKilledZombies = 0;
  int32_t headshotTaken = 0;
  int32_t totalGoldReward = 0;
  int32_t totalCashReward = 0;
  int32_t currentLevel = 0;
  bool isKilledByPlayer = false;
  Ref<WeaponSwitcher> playerWeapons;
  int32_t weaponInOrder = 1;  // 1 the sniper rifle (with the scope button), 2 the secondary rifle
  bool isLevelFailed = false;
  bool isLevelCompeted = false;
  glm::vec3 deadHumanPosition{0.0f};
  Ref<FpsWeapon> weaponBehavior;
  int32_t currentBullets = 0;
  int32_t bulletsPerClip = 0;
  bool isFired = false;
  bool isLastEnemy = false;
  bool activateActionCam = false;
  RaycastHit hitObject;
  bool _isHeadshot = false;
  Ref<Entity> actionBullet;
  bool hasRewardedAdFinished = false;  // raised from outside: the next frame pays the doubled reward
  int32_t rewardedAdReward = 0;

  static void Reflect(TypeBuilder<GameManager>& t);
  void Start() override;
  void Update() override;

  // The catalogue entry of this mission's level; null before the first frame or when the
  // catalogue does not hold it.
  const Level* level() const;
  int NumberOfHeadShots() const { return headshotTaken; }
  bool IsLevelFailed() const { return isLevelFailed; }
  bool IsShowActionCamera() const { return showActionCamera; }

  // Reported by the characters.
  void LevelComplete();  // a zombie died; the last one completes the mission
  void LevelFailed();    // a human died

  // Panel buttons.
  void PuaseLevel();
  void LevelResume();
  void NextLevel();
  void RestartLevel();
  void MainMenu();
  void SwitchWeapon();
  void SkipCenimatic();
  void CloseRadarErrorPanel();
  void DetectZombies();
  void AddLevelCompleteRewardOnRewardedAd(int value);
  void UpdateExtraMissionScene();
  void UpdateSuperZombieScene();

  // Called by other components.
  void ActivatePlayer(bool status);
  void SetTouchSensitivity(int multiplayer);
  void FireActionCamera(const RaycastHit& hit, bool isHeadShot, const Transform& position);
  void ShowActionCamera(const RaycastHit& hit);
  void ActivateItems() { isCameraAnimationStopped = false; }

  void AddLevelCompleteReward(int rewardMultiplayer);
  void SetBulletText();
  // Waits 0.05 s of game time, freezes the world, then runs `methodToRun`.
  Routine RunMethod(std::function<void()> methodToRun);

 private:
  void InitLevels();
  void InitSkills();
  void ReduceZombie();
  void Rewards();
  int HeadShotRewards() const;
  void ResetBools();
  void GetDeadHuman();
  void UpdateTrailScene();
  void ShowLevelComplete();
  int LevelCountOfMap() const;
  void ReturnToMenu(const std::string& why);
};
