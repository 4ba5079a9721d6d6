/*
 * Runs one mission from level spawn to end panel. Start places the level and the player from the
 * save record, then counts the characters by tag; Update waits for the cinematic's watcher before
 * it shows the HUD, and keeps the ammunition text current. Zombie deaths come in through
 * `LevelComplete`, a human's through `LevelFailed`, and both open their panel through `RunMethod`,
 * which freezes time first. The last zombie's shot can also launch the bullet camera. Progress,
 * cash and skills live in the shared save record, which a scene load leaves in place, so
 * restarting or moving on goes through it.
 */
#include "game/mission/GameManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/characters/ChangeZombieShader.h"
#include "game/characters/NPCHealth.h"
#include "game/content/MapsList.h"
#include "game/core/CatalogueEntry.h"
#include "game/core/SaveManager.h"
#include "game/frontend/AudioManager.h"
#include "game/frontend/ClickSound.h"
#include "game/mission/BulletHandler.h"
#include "game/mission/CanvasLookAt.h"
#include "game/mission/CenimaticCameraFinished.h"
#include "game/mission/LevelEndCamera.h"
#include "kits/controls/OnScreenControls.h"
#include "kits/fps/FpsCameraController.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/WeaponSwitcher.h"
#include "platform/random/Random.h"

namespace {
constexpr float kPanelDelay = 0.05f;  // seconds of game time between the decisive death and its panel
constexpr int kMenuScene = 1;
// Mission scenes follow the menu in the build order, so map n is scene n + 2.
constexpr int kFirstMissionScene = 2;
constexpr const char* kNoCinematic = "No Cenimatic Camera found, Kindly add one";

SaveState& Record() { return SaveManager::Instance().state; }
}  // namespace

void GameManager::Reflect(TypeBuilder<GameManager>& t) {
  t.Field("showActionCamera", &GameManager::showActionCamera)
      .Field("Player", &GameManager::Player)
      .Field("gamePlayUI", &GameManager::gamePlayUI)
      .Field("Cam", &GameManager::Cam)
      .Field("TargetLayers", &GameManager::TargetLayers)
      .Field("Bullet", &GameManager::Bullet)
      .Field("cenimaticCam", &GameManager::cenimaticCam)
      .Field("sceneLoader", &GameManager::sceneLoader)
      .Field("nextWeaponButton", &GameManager::nextWeaponButton)
      .Field("previousWeaponButton", &GameManager::previousWeaponButton)
      .Field("mapList", &GameManager::mapList)
      .Field("totalZombies", &GameManager::totalZombies)
      .Field("totalHumans", &GameManager::totalHumans)
      .Field("currentSelectedMap", &GameManager::currentSelectedMap)
      .Field("isCameraAnimationStopped", &GameManager::isCameraAnimationStopped)
      .Field("remainingRadarSkills", &GameManager::remainingRadarSkills)
      .Field("totalKilledZombies", &GameManager::totalKilledZombies)
      .Field("headshotTaken", &GameManager::headshotTaken)
      .Field("totalGoldReward", &GameManager::totalGoldReward)
      .Field("totalCashReward", &GameManager::totalCashReward)
      .Field("currentLevel", &GameManager::currentLevel)
      .Field("isKilledByPlayer", &GameManager::isKilledByPlayer)
      .Field("weaponInOrder", &GameManager::weaponInOrder)
      .Field("isLevelFailed", &GameManager::isLevelFailed)
      .Field("isLevelCompeted", &GameManager::isLevelCompeted)
      .Field("deadHumanPosition", &GameManager::deadHumanPosition)
      .Field("currentBullets", &GameManager::currentBullets)
      .Field("bulletsPerClip", &GameManager::bulletsPerClip)
      .Field("isFired", &GameManager::isFired)
      .Field("isLastEnemy", &GameManager::isLastEnemy)
      .Field("activateActionCam", &GameManager::activateActionCam)
      .Field("_isHeadshot", &GameManager::_isHeadshot)
      .Field("hasRewardedAdFinished", &GameManager::hasRewardedAdFinished)
      .Field("rewardedAdReward", &GameManager::rewardedAdReward)
      .Operation("LevelComplete", &GameManager::LevelComplete)
      .Operation("LevelFailed", &GameManager::LevelFailed)
      .Operation("PuaseLevel", &GameManager::PuaseLevel)
      .Operation("LevelResume", &GameManager::LevelResume)
      .Operation("NextLevel", &GameManager::NextLevel)
      .Operation("RestartLevel", &GameManager::RestartLevel)
      .Operation("MainMenu", &GameManager::MainMenu)
      .Operation("SwitchWeapon", &GameManager::SwitchWeapon)
      .Operation("SkipCenimatic", &GameManager::SkipCenimatic)
      .Operation("CloseRadarErrorPanel", &GameManager::CloseRadarErrorPanel)
      .Operation("DetectZombies", &GameManager::DetectZombies)
      .Operation("AddLevelCompleteRewardOnRewardedAd", &GameManager::AddLevelCompleteRewardOnRewardedAd)
      .Operation("UpdateExtraMissionScene", &GameManager::UpdateExtraMissionScene)
      .Operation("UpdateSuperZombieScene", &GameManager::UpdateSuperZombieScene)
      .Operation("ActivatePlayer", &GameManager::ActivatePlayer)
      .Operation("SetTouchSensitivity", &GameManager::SetTouchSensitivity)
      .Operation("ActivateItems", &GameManager::ActivateItems);
}

void GameManager::Start() {
  Time::SetTimeScale(1.0f);
  headshotTaken = 0;
  activateActionCam = false;
  // Must come before the searches below: it spawns the level, and only characters already in the
  // scene enter the zombie and human counts, the shader list and the HUD.
  InitLevels();
  InitSkills();
  gamePlayUI.SetScopeButton(true);
  isLevelFailed = false;
  playerWeapons = FindObjectOfType<WeaponSwitcher>();
  totalZombies = static_cast<int32_t>(FindEntitiesWithTag("Zombie").size());
  totalHumans = static_cast<int32_t>(FindEntitiesWithTag("Human").size());
  sceneLoader.SetLoadingCanvas(false);
  gamePlayUI.ActivateGamePlayCanvas(false);
  gamePlayUI.SetZombieCounterText(totalZombies);
  gamePlayUI.SetHumanCounterText(totalHumans);
  for (ChangeZombieShader* shader : FindObjectsOfType<ChangeZombieShader>()) zombieShaders.emplace_back(shader);
  ccf = FindObjectOfType<CenimaticCameraFinished>();
  gamePlayUI.SetSkillText(gamePlayUI.radarSkillText, remainingRadarSkills);
  cenimaticCam.SetCanvas(true);
  // Stays null without a weapon switcher, and `SetBulletText` then leaves the HUD alone.
  weaponBehavior = playerWeapons ? playerWeapons->WeaponAt(weaponInOrder) : nullptr;
  SetBulletText();
  gamePlayUI.SetCampaignCompletedGUI(false);
  hasRewardedAdFinished = false;
  // The player's look sensitivity from the options, unzoomed: the class-wide value may still
  // hold the last mission's (zoomed, or from before the options changed).
  SetTouchSensitivity(1);
  if (!ccf) {
    // Without the cinematic's watcher the HUD would never come up: show it now so the
    // player can still play, and leave through the pause panel.
    cenimaticCam.SetCanvas(false);
    gamePlayUI.ActivateGamePlayCanvas(true);
  }
}

void GameManager::InitLevels() {
  // The player stays off until it stands at its spawn point, so it is not active at a stale
  // position; the paths that return to the menu leave it off.
  if (Player) Player->SetActive(false);
  if (!mapList) return;
  SaveState& state = Record();
  // Each mission scene is one map's place: a record naming another map (an imported save,
  // a scene opened directly) plays this scene's map from its first level.
  const int sceneMap = SceneManager::GetActiveScene().buildIndex - kFirstMissionScene;
  // For scene index 4 the map is 2. The correction goes into the live record, not a copy, so the
  // next save stores it and later reads of the selection agree with this scene.
  if (state.selectedMap != sceneMap) {
    Log::Error("The record's map " + std::to_string(state.selectedMap) + " is not this scene's map " +
               std::to_string(sceneMap) + "; playing map " + std::to_string(sceneMap) + " level 0");
    state.selectedMap = sceneMap;
    state.selectedLevel = 0;
  }
  const auto* map = CatalogueEntry(mapList->SoMaps, sceneMap, "the maps catalogue");
  if (!map || !*map) return ReturnToMenu("this scene's map " + std::to_string(sceneMap) + " is not in the catalogue");
  if (!CatalogueEntry((*map)->mapLevels, state.selectedLevel, "the levels of map " + std::to_string(state.selectedMap))) {
    Log::Error("The record's level " + std::to_string(state.selectedLevel) + " is not on map " +
               std::to_string(state.selectedMap) + "; playing level 0");
    state.selectedLevel = 0;
  }
  currentSelectedMap = state.selectedMap;
  currentLevel = state.selectedLevel;
  // Level 0 chosen as the fallback above may not exist either: a map with an empty level list ends
  // up here with null.
  const Level* entry = level();
  if (!entry) return ReturnToMenu("map " + std::to_string(currentSelectedMap) + " has no levels");
  Entity* spawned = entry->LevelObject ? Instantiate(*entry->LevelObject) : nullptr;
  // Gathered after the spawn so that canvases inside the level prefab are included.
  for (CanvasLookAt* canvas : FindObjectsOfType<CanvasLookAt>()) zombieCanvasLookAt.emplace_back(canvas);
  if (!spawned) {
    return ReturnToMenu("level " + std::to_string(currentLevel) + " of map " + std::to_string(currentSelectedMap) +
                        " could not be spawned");
  }
  if (!Player) return;
  // An empty spawn name means the level's root itself; a name that matches no child falls back to
  // the root too, with an error logged.
  Entity* spawn = entry->PlayerSpawnPosition.empty() ? spawned : spawned->FindChild(entry->PlayerSpawnPosition);
  if (!spawn) {
    Log::Error("Level \"" + entry->levelTitle + "\" has no player spawn \"" + entry->PlayerSpawnPosition +
               "\"; the player starts at the level's origin");
    spawn = spawned;
  }
  Player->transform().SetPositionAndRotation(spawn->transform().Position(), spawn->transform().Rotation());
  // The player is still inactive, so a search for an active camera controller could miss it; the
  // canvases get the view's entity directly.
  if (auto* view = Player->GetInChildren<FpsCameraController>(true)) {
    for (const Ref<CanvasLookAt>& canvas : zombieCanvasLookAt) {
      if (canvas) canvas->camera = &view->entity();
    }
  }
  Player->SetActive(true);
}

// Only starts the loading routine: the caller returns, and the rest of Start still runs on the
// incomplete mission. Code after `InitLevels` must therefore cope with a missing level or player.
void GameManager::ReturnToMenu(const std::string& why) {
  Log::Error("The mission cannot start: " + why + "; back to the menu");
  StartRoutine(sceneLoader.Loading(kMenuScene));
}

void GameManager::InitSkills() { remainingRadarSkills = Record().radarCells; }

void GameManager::Update() {
  // The flag is a request that this block consumes; clearing it at the end keeps the reward from
  // being paid again on the next frame.
  if (hasRewardedAdFinished) {
    AddLevelCompleteReward(2);
    gamePlayUI.SetRewardedAdButton(false);
    gamePlayUI.SetRewardedVideoReward(totalCashReward);
    hasRewardedAdFinished = false;
  }
  if (!ccf) {
    Log::Error(kNoCinematic);
    Debug::Break();
    return;
  }
  // Disabling the watcher makes this hand-over happen once, since the test includes `enabled()`,
  // and it also ends the watcher's own updates.
  if (ccf->enabled() && ccf->OnCenimaticCameraFinished()) {
    ccf->SetEnabled(false);
    isCameraAnimationStopped = true;
    cenimaticCam.SetCanvas(false);
  }
  if (isCameraAnimationStopped) {
    gamePlayUI.ActivateGamePlayCanvas(true);
    isCameraAnimationStopped = false;
  }
  // The weapon's rounds are polled rather than reported, so shots and reloads reach the HUD
  // without the weapon knowing of it.
  SetBulletText();
  if (showActionCamera) {
    // A shot qualifies for the bullet camera only after this mark, which `FireActionCamera`
    // checks. Once such a shot is fired, the line below keeps the bullet facing its hit point in
    // the frames that follow.
    if (totalZombies == 1) isLastEnemy = true;
    if (activateActionCam && isFired) ShowActionCamera(hitObject);
  }
}

const Level* GameManager::level() const {
  if (!mapList) return nullptr;
  const auto* map = CatalogueEntry(mapList->SoMaps, currentSelectedMap, "the maps catalogue");
  // Two different gaps are tested: an index outside the catalogue, and a slot inside it that holds
  // no map.
  if (!map || !*map) return nullptr;
  return CatalogueEntry((*map)->mapLevels, currentLevel, "the levels of map " + std::to_string(currentSelectedMap));
}

int GameManager::LevelCountOfMap() const {
  if (!mapList) return 0;
  const auto* map = CatalogueEntry(mapList->SoMaps, currentSelectedMap, "the maps catalogue");
  return map && *map ? static_cast<int>((*map)->mapLevels.size()) : 0;
}

void GameManager::SetBulletText() {
  if (!weaponBehavior) return;
  currentBullets = weaponBehavior->roundsLeft;
  bulletsPerClip = weaponBehavior->roundsPerMagazine;
  gamePlayUI.SetBulletText(std::to_string(currentBullets), std::to_string(bulletsPerClip));
}

// The remaining count stops at zero, while the killed total rises on every call; the end panel
// shows the latter.
void GameManager::ReduceZombie() {
  if (totalZombies > 0) --totalZombies;
  ++totalKilledZombies;
  gamePlayUI.SetZombieCounterText(totalZombies);
}

// Expects one call per dead zombie, not one per level. With three zombies, the first two calls
// only move the counters and the third finishes the mission. After a failure, further deaths are
// ignored.
void GameManager::LevelComplete() {
  if (isLevelFailed && !isLevelCompeted) return;
  ReduceZombie();
  if (totalZombies > 0) return;
  isLevelCompeted = true;
  SaveManager& save = SaveManager::Instance();
  const int levels = LevelCountOfMap();
  const bool lastLevel = currentLevel >= levels - 1;
  // Progress moves only when the newest unlocked level is beaten: with level 4 unlocked, winning
  // level 4 unlocks 5, while replaying level 2 changes nothing. On a map of 10 levels, level 9 is
  // the last and unlocks nothing.
  if (!lastLevel && currentLevel == save.GetUnlockedMapCurrentLevel(currentSelectedMap)) {
    save.UnlockedMapLevel(currentSelectedMap, currentLevel + 1);
  }
  if (lastLevel) {
    StartRoutine(RunMethod([this] { gamePlayUI.SetCampaignCompletedGUI(true); }));
  } else {
    // The panel reads `totalCashReward`, which `Rewards` sets further down. This works because
    // `RunMethod` waits before it runs the callback, so the delay must not be removed without
    // moving `Rewards` up.
    StartRoutine(RunMethod([this] { ShowLevelComplete(); }));
  }
  Rewards();
  ResetBools();
  AudioManager::Instance().PlaySound(false);
  save.Save();
}

void GameManager::ShowLevelComplete() {
  const Level* entry = level();
  gamePlayUI.ActivateLevelComplete(totalKilledZombies, Record().secreteBoxReward, headshotTaken,
                                   entry ? entry->levelDetails : std::string(), totalCashReward);
}

// Pays per headshot at the rate of the level the save names as current for this map: 3 headshots
// at a rate of 50 give 150. A missing map or level gives 0.
int GameManager::HeadShotRewards() const {
  if (!mapList) return 0;
  const auto* map = CatalogueEntry(mapList->SoMaps, currentSelectedMap, "the maps catalogue");
  if (!map || !*map) return 0;
  const int rateLevel = SaveManager::Instance().GetUnlockedMapCurrentLevel(currentSelectedMap);
  const Level* rate = CatalogueEntry((*map)->mapLevels, rateLevel, "the levels of map " + std::to_string(currentSelectedMap));
  return rate ? headshotTaken * rate->headshotReward : 0;
}

// Sets the mission's totals afresh, then adds them to the saved balances: 150 for headshots and
// 200 for the level make 350 cash. Each call pays again, so it belongs to the one finishing call.
void GameManager::Rewards() {
  const Level* entry = level();
  totalCashReward = HeadShotRewards() + (entry ? entry->cash : 0);
  totalGoldReward = entry ? entry->gold : 0;
  SaveManager& save = SaveManager::Instance();
  save.state.cash += totalCashReward;
  save.state.golds += totalGoldReward;
  save.Save();
}

// Clears the record of which kind of mission was chosen. `LevelFailed` reads two of these flags,
// so they must survive until the mission has been won.
void GameManager::ResetBools() {
  SaveManager& save = SaveManager::Instance();
  save.state.isTrailMissionSelected = false;
  save.state.isCompainMissionSelected = false;
  save.state.isExtraMissionSelected = false;
  save.state.isSuperZombieMissionSelected = false;
  save.Save();
}

void GameManager::AddLevelCompleteReward(int rewardMultiplayer) {
  totalCashReward = rewardMultiplayer * totalCashReward;
  rewardedAdReward = totalCashReward;
  SaveManager& save = SaveManager::Instance();
  save.state.cash += totalCashReward;
  save.Save();
}

void GameManager::AddLevelCompleteRewardOnRewardedAd(int) { AddLevelCompleteReward(2); }

void GameManager::LevelFailed() {
  SaveManager& save = SaveManager::Instance();
  if (save.state.isCompainMissionSelected && currentLevel < save.GetUnlockedMapCurrentLevel(currentSelectedMap)) {
    save.UnlockedMapLevel(currentSelectedMap, currentLevel);
  }
  // `UpdateTrailScene` below adds one, so a failed trial restarts the map's counter and then
  // counts this attempt; other missions just add to it.
  if (save.state.isTrailMissionSelected) save.SetTrailScene(currentSelectedMap, 0);
  // Must precede the camera set-up, which takes its target from the position found here.
  GetDeadHuman();
  LevelEndCamera& endCamera = LevelEndCamera::Instance();
  endCamera.startPosition = Player ? Player->transform().Position() : endCamera.startPosition;
  endCamera.targetPosition = deadHumanPosition;
  endCamera.ActivateCamera(true);
  endCamera.isActive = true;
  UpdateTrailScene();
  const std::string reason = isKilledByPlayer ? "You killed human" : "Human killed by Animal";
  AudioManager::Instance().PlaySound(true);
  const bool trial = save.state.isTrailMissionSelected;
  // The reason and the trial flag are captured by value because the callback runs after this
  // method has returned and its locals are gone.
  StartRoutine(RunMethod([this, reason, trial] { gamePlayUI.ActivateLevelFailed(reason, trial); }));
}

// Takes the first dead character the search yields and stops there; if none is dead, the previous
// position stays.
void GameManager::GetDeadHuman() {
  for (NPCHealth* health : FindObjectsOfType<NPCHealth>()) {
    if (health->IsAlive()) continue;
    deadHumanPosition = health->transform().Position();
    return;
  }
}

void GameManager::UpdateTrailScene() {
  SaveManager& save = SaveManager::Instance();
  save.SetTrailScene(currentSelectedMap, save.GetTrailScene(currentSelectedMap) + 1);
  const int levels = LevelCountOfMap();
  // A map with no levels gets 0, since there is no range to draw from.
  save.state.currentTrailScene = levels > 0 ? platform::DefaultRandom().Range(0, levels) : 0;
  save.Save();
}

void GameManager::UpdateExtraMissionScene() {
  SaveManager& save = SaveManager::Instance();
  save.SetExtraScene(currentSelectedMap, save.GetExtraScene(currentSelectedMap) + 1);
  const int levels = LevelCountOfMap();
  save.state.currentExtraScene = levels > 0 ? platform::DefaultRandom().Range(0, levels) : 0;
  save.Save();
}

// Only advances the counter; unlike the trial and extra missions, it draws no random level.
void GameManager::UpdateSuperZombieScene() {
  SaveManager& save = SaveManager::Instance();
  save.SetSuperZombieScene(currentSelectedMap, save.GetSuperZombieScene(currentSelectedMap) + 1);
}

// The callback is taken by value so that the coroutine's frame owns it across the wait; a
// reference to the caller's temporary would dangle by the time it runs.
Routine GameManager::RunMethod(std::function<void()> methodToRun) {
  // The wait runs on game time, so it has to come before the scale drops to 0 or it would not end.
  // While the bullet camera slows time to 0.1, these 0.05 s last about half a second for the
  // player.
  co_await WaitSeconds{kPanelDelay};
  Time::SetTimeScale(0.0f);
  methodToRun();
}

void GameManager::PuaseLevel() {
  Time::SetTimeScale(0.0f);
  gamePlayUI.ActivateLevelPause();
  ClickSound::Instance().PlayClickSound();
}

void GameManager::LevelResume() {
  gamePlayUI.ActivateGamePlayCanvas(true);
  // Resumes at exactly 1, not at the scale that held before the pause.
  Time::SetTimeScale(1.0f);
  ClickSound::Instance().PlayClickSound();
}

// Goes through the menu scene instead of loading a mission directly; the unlock was already saved
// by `LevelComplete`.
void GameManager::NextLevel() {
  StartRoutine(sceneLoader.Loading(kMenuScene));
  ClickSound::Instance().PlayClickSound();
}

// Reloading the scene runs `InitLevels` again, which reads the same selected map and level from
// the record, and Start lifts the time freeze left by a panel.
void GameManager::RestartLevel() {
  StartRoutine(sceneLoader.Loading(SceneManager::GetActiveScene().buildIndex));
  ClickSound::Instance().PlayClickSound();
}

void GameManager::MainMenu() { StartRoutine(sceneLoader.Loading(kMenuScene)); }

// Toggles between slots 1 and 2, with the scope button shown for slot 1 only. Any other slot
// number stays as it is.
void GameManager::SwitchWeapon() {
  if (weaponInOrder == 2) {
    gamePlayUI.SetScopeButton(true);
    weaponInOrder = 1;
  } else if (weaponInOrder == 1) {
    gamePlayUI.SetScopeButton(false);
    weaponInOrder = 2;
  }
  if (playerWeapons) {
    playerWeapons->SwitchTo(weaponInOrder);
    // Fetched again before the text is refreshed, or the HUD would show the previous weapon's
    // rounds.
    weaponBehavior = playerWeapons->WeaponAt(weaponInOrder);
  }
  SetBulletText();
}

// Shows the HUD without waiting for Update's hand-over. The watcher stays enabled here, so that
// hand-over can still follow if the path reaches its end, and it then only shows the HUD again.
void GameManager::SkipCenimatic() {
  if (ccf) ccf->DeactivateCamera();
  gamePlayUI.ActivateGamePlayCanvas(true);
  cenimaticCam.Skip();
}

void GameManager::CloseRadarErrorPanel() { gamePlayUI.SetRadarErrorPanel(false); }

void GameManager::DetectZombies() {
  // With no uses left, the error panel opens and nothing is spent or saved.
  if (remainingRadarSkills <= 0) {
    gamePlayUI.SetRadarErrorPanel(true);
    return;
  }
  --remainingRadarSkills;
  // Covers the zombies found at Start, skipping empty references; one use is spent per call,
  // however many zombies it reveals.
  for (const Ref<ChangeZombieShader>& shader : zombieShaders) {
    if (!shader) continue;
    shader->SetSeeThrough();
    gamePlayUI.SetSkillText(gamePlayUI.radarSkillText, remainingRadarSkills);
  }
  SaveManager& save = SaveManager::Instance();
  // Written back at once, so a use spent in a mission that is then abandoned stays spent: from 3,
  // the record holds 2.
  save.state.radarCells = remainingRadarSkills;
  save.Save();
}

void GameManager::ActivatePlayer(bool status) {
  if (Player) Player->SetActive(status);
}

// Computes from the saved setting, not from the current value, so repeated calls do not compound:
// with 0.5 saved, a multiplier of 2 gives 1.0 and a later 1 gives 0.5 again.
void GameManager::SetTouchSensitivity(int multiplayer) {
  OnScreenControls::touchSensitivity = Record().sensitivityMultiplyer * static_cast<float>(multiplayer);
}

// Ignored until Update has marked the last zombie, which it does only with `showActionCamera` on.
// Otherwise it spawns and arms the bullet, hides the HUD and keeps the hit for the following
// frames.
void GameManager::FireActionCamera(const RaycastHit& hit, bool isHeadShot, const Transform& position) {
  if (!isLastEnemy) return;
  isFired = true;
  if (Bullet) {
    // glm takes w first, so this is the identity rotation; `ShowActionCamera` turns the bullet
    // later.
    actionBullet = Instantiate(*Bullet, position.Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    bulletHandlerScript = actionBullet ? actionBullet->Get<BulletHandler>() : nullptr;
    if (bulletHandlerScript) bulletHandlerScript->FncFireActionBullet(hit.point, hit.entity(), isHeadShot);
  }
  gamePlayUI.ActivateGamePlayCanvas(false);
  activateActionCam = true;
  hitObject = hit;
  _isHeadshot = isHeadShot;
}

// Update passes the stored hit each frame after the shot; without a spawned bullet the last-enemy
// mark stays untouched.
void GameManager::ShowActionCamera(const RaycastHit& hit) {
  if (!actionBullet) return;
  isLastEnemy = false;
  actionBullet->transform().LookAt(hit.point);
}
