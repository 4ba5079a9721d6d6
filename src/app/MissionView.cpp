/*
 * Takes a snapshot of the running mission from the live scene, and tells what a ray from the eye
 * would hit. LookAtMission finds the game manager, copies its flags and counters, then lets
 * ReadCharacters and ReadPlayer fill in the living characters, the eye and the weapon. Without a
 * manager the view keeps its defaults. LookAlong takes its range and hit layers from such a view,
 * so its answer holds for the weapon that was in hand when the view was read.
 */
#include "app/MissionView.h"

#include <array>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/characters/NPCHealth.h"
#include "game/core/SaveManager.h"
#include "game/mission/GameManager.h"
#include "kits/fps/FpsCameraController.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/WeaponSwitcher.h"

namespace {

constexpr float kRapidFireSeconds = 0.5f;

// The flags are tested in this order and the first one set wins; with none set the mission counts
// as campaign.
std::string KindOf(const SaveState& state) {
  if (state.isTrailMissionSelected) return "weapon-trial";
  if (state.isExtraMissionSelected) return "extra";
  if (state.isSuperZombieMissionSelected) return "super-zombie";
  return "campaign";
}

glm::vec3 CentreOf(const Entity& entity) {
  if (const Collider* collider = entity.Get<Collider>()) return collider->bounds().center();
  return entity.transform().Position();
}

// Searches depth first in child order and does not test the entity itself. An inactive child is
// skipped together with everything below it.
const Entity* FindTagged(const Entity& entity, std::string_view tag) {
  for (const Entity* child : entity.children()) {
    if (!child->activeInHierarchy()) continue;
    if (child->CompareTag(tag)) return child;
    if (const Entity* found = FindTagged(*child, tag)) return found;
  }
  return nullptr;
}

// An enemy is aimed at its head collider, else its body, else its middle.
glm::vec3 EnemyAimPoint(const Entity& enemy) {
  if (const Entity* head = FindTagged(enemy, "ZombieHead")) return CentreOf(*head);
  const Entity* body = FindTagged(enemy, "ZombieBody");
  if (body) return CentreOf(*body);
  // With neither part found, the point is one unit above the enemy's own collider centre, or above
  // its position when it has no collider.
  return CentreOf(enemy) + glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::vec3 HumanAimPoint(const Entity& human) {
  if (const Collider* collider = human.GetInChildren<Collider>()) return collider->bounds().center();
  return human.transform().Position() + glm::vec3(0.0f, 1.0f, 0.0f);
}

// The character (tagged "Zombie" or "Human") a collider belongs to.
Entity* CharacterOf(Entity* part) {
  // The climb starts at the part itself, so a collider on the character's root is matched too. A
  // null part gives null.
  for (Entity* e = part; e; e = e->parent()) {
    if (e->CompareTag("Zombie") || e->CompareTag("Human")) return e;
  }
  return nullptr;
}

void ReadCharacters(MissionView& view) {
  for (NPCHealth* health : FindObjectsOfType<NPCHealth>()) {
    Entity& e = health->entity();
    // The dead are left out here, which is why humansAlive can simply be the size of the list.
    if (!health->IsAlive()) continue;
    if (e.CompareTag("Zombie")) {
      view.enemies.push_back({&e, EnemyAimPoint(e), e.transform().Position()});
    } else if (e.CompareTag("Human")) {
      view.humans.push_back({&e, HumanAimPoint(e), e.transform().Position()});
    }
  }
  view.humansAlive = static_cast<int>(view.humans.size());
}

void ReadPlayer(MissionView& view, const GameManager& game) {
  Entity* player = game.Player.Get();
  // Leaving here keeps hasCamera false, and LookAtMission then reports the mission as not playing.
  if (!player || !player->activeInHierarchy()) return;
  if (const FpsCameraController* controller = player->GetInChildren<FpsCameraController>()) {
    const Camera* camera = controller->entity().GetInChildren<Camera>();
    // The controller's own transform stands in for the eye when there is no camera at or below it.
    const Transform& eye = camera ? camera->transform() : controller->transform();
    view.hasCamera = true;
    view.eye = eye.Position();
    view.forward = eye.Forward();
  }
  if (const FpsPlayer* body = player->GetInChildren<FpsPlayer>()) view.zoomed = body->zoomed;
  const WeaponSwitcher* switcher = game.playerWeapons.Get();
  // When a switcher exists its answer is final, even if it has no active weapon; the manager's
  // weapon is used only without a switcher. With no weapon at all the view keeps its default
  // range, layers and counts.
  const FpsWeapon* inHand = switcher ? switcher->activeWeapon() : game.weaponBehavior.Get();
  if (const FpsWeapon* weapon = inHand) {
    view.rapidFire = weapon->timeBetweenShots < kRapidFireSeconds;
    view.roundsLeft = weapon->roundsLeft;
    view.shotsFired = weapon->shotsFired();
    view.readyToFire = weapon->readyToFire();
    view.range = weapon->range;
    view.hitLayers = weapon->hitLayers.bits;
    view.reloading = weapon->reloading();
  }
}

}  // namespace

MissionView LookAtMission() {
  MissionView view;
  GameManager* game = FindObjectOfType<GameManager>();
  if (!game) return view;
  view.inMission = true;
  const SaveState& state = SaveManager::Instance().state;
  view.map = game->currentSelectedMap;
  view.level = game->currentLevel;
  view.kind = KindOf(state);
  view.cash = state.cash;
  view.gold = state.golds;
  // The flag alone is not enough: the zombie count must also be down to zero. The bullet camera
  // test below reads this result, so it has to come first.
  view.completed = game->isLevelCompeted && game->totalZombies == 0;
  view.failed = game->isLevelFailed;
  view.bulletCamera = game->activateActionCam && game->isFired && !view.completed;
  view.zombiesLeft = game->totalZombies;
  view.killed = game->totalKilledZombies;
  view.headshots = game->headshotTaken;
  // Filled in for every mission, so it means something only when `failed` is set.
  view.failReason = game->isKilledByPlayer ? "You killed human" : "Human killed by Animal";
  ReadCharacters(view);
  ReadPlayer(view, *game);
  const Canvas* skip = game->cenimaticCam.cenimaticCanvas.Get();
  const bool openingShown = skip && skip->enabled() && skip->entity().activeInHierarchy();
  // Depends on hasCamera, so ReadPlayer must have run before this.
  view.playing = view.hasCamera && !openingShown;
  return view;
}

SightLine LookAlong(const MissionView& view, const glm::vec3& eye, const glm::vec3& direction) {
  RaycastHit hit;
  // A direction of almost no length cannot be normalized, so it counts as hitting nothing, without
  // casting a ray.
  if (glm::length(direction) < 1e-6f ||
      !Physics::Raycast(eye, glm::normalize(direction), &hit, view.range, view.hitLayers)) {
    return {};
  }
  Entity* part = hit.collider ? &hit.collider.Get()->entity() : nullptr;
  Entity* character = CharacterOf(part);
  if (!character) return {};
  // A character was found, so `part` cannot be null here. `head` is true only when the collider
  // that was hit carries the head tag itself.
  return {character, character->CompareTag("Zombie"), part->CompareTag("ZombieHead")};
}
