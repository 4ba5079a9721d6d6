/*
 * Turns the saved weapon choice into the rig's working loadout, then drives the scope. Awake reads
 * the record, finds the components it needs, and has PlaceWeapons fill the switcher's slots,
 * deactivate the weapons not chosen and copy the saved statistics onto the chosen ones. From then
 * on Update decides from the mission's flags, the weapon in hand and the zoom button whether the
 * overlay shows. The selected indices are shared state: Pick may correct them, and the statistics
 * are looked up with the corrected value.
 */
#include "game/weapons/AddSelectedWeapon.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/SaveManager.h"
#include "game/mission/GameManager.h"
#include "game/weapons/ZoomState.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/Ironsights.h"
#include "kits/fps/WeaponSwitcher.h"

namespace {

constexpr int kSniperSlot = 1;
constexpr int kRifleSlot = 2;
// A zoom factor is turned into a field of view by dividing this by it: zoom 4 gives 60 / 4 = 15
// degrees.
constexpr float kFieldOfViewAtZoomOne = 60.0f;

// The rig's own component of type T if it has one, else the scene's.
template <class T>
T* FindForRig(const Entity& rig) {
  // The rig comes first, so a second component of the type elsewhere in the scene cannot displace
  // the rig's own.
  if (T* own = rig.GetInChildren<T>(true)) return own;
  return FindObjectOfType<T>();
}

// The list's entry for a record's index; an index the list does not hold (an imported
// record can say anything) falls back to the first weapon.
Entity* Pick(const std::vector<Ref<Entity>>& list, int32_t& index, const char* what) {
  if (index < 0 || index >= static_cast<int32_t>(list.size())) {
    Log::Error(std::string("AddSelectedWeapon: the record's ") + what + " " + std::to_string(index) +
               " is not in the scene's list of " + std::to_string(list.size()) + "; the first one is used");
    // Written back through the reference, so the caller's index names the weapon returned. The
    // list must not be empty, which PlaceWeapons checks first.
    index = 0;
  }
  return list[index];
}

void SetSlot(WeaponSwitcher& switcher, int slot, Entity* weapon) {
  // Slot 2 on an empty switcher grows the list to three entries; existing slots are kept.
  if (static_cast<int>(switcher.slots.size()) <= slot) switcher.slots.resize(slot + 1);
  switcher.slots[slot] = weapon;
}

// Only the chosen weapon of a list may be drawn.
void PutAwayAllBut(const std::vector<Ref<Entity>>& list, const Entity* chosen) {
  for (const Ref<Entity>& weapon : list) {
    if (weapon && weapon.Get() != chosen) weapon->SetActive(false);
  }
}

}  // namespace

void AddSelectedWeapon::Reflect(TypeBuilder<AddSelectedWeapon>& t) {
  t.Field("sniperList", &AddSelectedWeapon::sniperList)
      .Field("rifleList", &AddSelectedWeapon::rifleList)
      .Field("primaryWeapon", &AddSelectedWeapon::primaryWeapon)
      .Field("secondaryWeapon", &AddSelectedWeapon::secondaryWeapon)
      .Field("sniperScope", &AddSelectedWeapon::sniperScope)
      .Field("playerWeapons", &AddSelectedWeapon::playerWeapons)
      .Field("fpsComponent", &AddSelectedWeapon::fpsComponent)
      .Field("ironSightComponent", &AddSelectedWeapon::ironSightComponent)
      .Field("zoomStateComponent", &AddSelectedWeapon::zoomStateComponent)
      .Field("selectedSniper", &AddSelectedWeapon::selectedSniper)
      .Field("selectedRifle", &AddSelectedWeapon::selectedRifle)
      .Field("currentZoom", &AddSelectedWeapon::currentZoom)
      .Field("currentSniper", &AddSelectedWeapon::currentSniper)
      .Operation("SetScope", &AddSelectedWeapon::SetScope);
}

void AddSelectedWeapon::Awake() {
  const SaveState& state = SaveManager::Instance().state;
  // A trail mission brings its own sniper rifle; the second weapon comes from the same saved
  // choice either way.
  selectedSniper = state.isTrailMissionSelected ? state.trailMissionSelectedWeapon : state.selectedPrimaryWeapon;
  selectedRifle = state.selectedSecondaryWeapon;
  const Entity& rig = *entity().Root();
  // PlaceWeapons writes into playerWeapons, so this lookup has to come first.
  playerWeapons = Get<WeaponSwitcher>();
  fpsComponent = FindForRig<FpsPlayer>(rig);
  ironSightComponent = FindForRig<Ironsights>(rig);
  zoomStateComponent = FindForRig<ZoomState>(rig);
  PlaceWeapons();
  Entity* sniper = SniperSlotWeapon();
  if (FpsWeapon* weapon = sniper ? sniper->Get<FpsWeapon>() : nullptr) {
    currentSniper = weapon->weaponModel ? weapon->weaponModel.Get() : sniper;
  }
  if (fpsComponent && sniper && sniper->activeInHierarchy()) SetScope(fpsComponent->zoomed);
}

void AddSelectedWeapon::PlaceWeapons() {
  // An empty list gives null, which leaves the switcher's slot and that weapon's statistics
  // untouched.
  Entity* sniper = sniperList.empty() ? nullptr : Pick(sniperList, selectedSniper, "sniper rifle");
  Entity* rifle = rifleList.empty() ? nullptr : Pick(rifleList, selectedRifle, "rifle");
  if (playerWeapons) {
    if (sniper) SetSlot(*playerWeapons, kSniperSlot, sniper);
    if (rifle) SetSlot(*playerWeapons, kRifleSlot, rifle);
    playerWeapons->startSlot = kSniperSlot;
  }
  if (sniper) PutAwayAllBut(sniperList, sniper);
  if (rifle) PutAwayAllBut(rifleList, rifle);
  if (!primaryWeapon) {
    Log::Error("Primary Weapon Object is not assign, Power of weapon will not effect according to menu values");
  } else if (sniper) {
    SetWeaponDetails(sniper, selectedSniper, *primaryWeapon);
  }
  if (!secondaryWeapon) {
    Log::Error("Seconday Weapon Object is not assign, Power of weapon will not effect according to menu values");
  } else if (rifle) {
    SetWeaponDetails(rifle, selectedRifle, *secondaryWeapon);
  }
}

void AddSelectedWeapon::SetWeaponDetails(Entity* weapon, int weaponID, WeaponsList& weaponList) {
  FpsWeapon* kit = weapon ? weapon->Get<FpsWeapon>() : nullptr;
  // A weapon with no entry in the catalogue keeps its own values.
  if (!kit || weaponID < 0 || weaponID >= static_cast<int>(weaponList.weapons.size())) return;
  SaveManager& save = SaveManager::Instance();
  const WeaponInfo& info = weaponList.weapons[weaponID];
  // A zero means no override, here and below, so the weapon keeps the value it was set up with.
  if (const int power = save.GetWeaponPowerActualValue(weaponList, weaponID); power != 0) kit->damage = power;
  if (info.fireRate != 0.0f) kit->timeBetweenShots = info.fireRate;
  if (const int capacity = save.GetWeaponCapacityActualValue(weaponList, weaponID); capacity != 0) {
    // The magazine starts full: a capacity of 10 sets rounds left, per reload and per magazine to
    // 10.
    kit->roundsLeft = kit->roundsPerReload = kit->roundsPerMagazine = capacity;
  }
  if (const float zoom = save.GetWeaponZoomActualValue(weaponList, weaponID); zoom != 0.0f) {
    currentZoom = kFieldOfViewAtZoomOne / zoom;
    kit->zoomedFieldOfView = currentZoom;
  }
  // Sway falls as stability rises: a maximum of 100 gives 2 at stability 50 and 1 at 100. The zero
  // test also guards the division.
  if (const int stability = save.GetWeaponStabilityActualValue(weaponList, weaponID); stability != 0) {
    kit->idleSway = kit->zoomedSway = static_cast<float>(info.maxStability / stability);
  }
}

void AddSelectedWeapon::SetScope(bool isShow) { sniperScope.SetScope(isShow); }

Entity* AddSelectedWeapon::SniperSlotWeapon() const {
  if (!playerWeapons || static_cast<int>(playerWeapons->slots.size()) <= kSniperSlot) return nullptr;
  return playerWeapons->slots[kSniperSlot];
}

void AddSelectedWeapon::Update() {
  const GameManager& mission = GameManager::Instance();
  // The final shot is under way once fired: the controller lowers and raises isLastEnemy
  // around the bullet's steering each frame, so the fired mark alone decides, whatever
  // order the hooks run in. A failed mission hands the view to the level-end camera, which
  // the scope's mask would cover.
  if (mission.isFired || mission.isLevelFailed) {
    SetScope(false);
    return;
  }
  Entity* sniper = SniperSlotWeapon();
  if (!fpsComponent || !sniper || !ironSightComponent || !zoomStateComponent) return;
  // The scope is the sniper rifle's: with the rifle in hand (the sniper put away) it is off.
  if (sniper->activeInHierarchy() && mission.weaponInOrder == kSniperSlot && !ironSightComponent->reloading) {
    // The zoom button's state is the source: it is copied to the player component first, then the
    // scope follows it.
    fpsComponent->zoomed = zoomStateComponent->isInZoomState;
    SetScope(fpsComponent->zoomed);
  } else {
    // Reached while reloading too, so the overlay drops and the weapon camera is on until the
    // reload ends.
    SetScope(false);
  }
}
