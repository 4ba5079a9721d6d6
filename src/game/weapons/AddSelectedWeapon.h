#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/content/WeaponsList.h"
#include "game/weapons/SniperScope.h"

class FpsPlayer;
class Ironsights;
class WeaponSwitcher;
class ZoomState;

// On the player rig beside the kit's weapon switcher: puts the sniper rifle and the
// rifle chosen in the menu into the switcher's two slots with their upgraded
// statistics, and runs the scope from the zoom button's state every frame.
class AddSelectedWeapon : public Component {
 public:
  std::vector<Ref<Entity>> sniperList;  // in the primary catalogue's order
  std::vector<Ref<Entity>> rifleList;   // in the secondary catalogue's order
  std::shared_ptr<WeaponsList> primaryWeapon;
  std::shared_ptr<WeaponsList> secondaryWeapon;
  SniperScope sniperScope;
  Ref<WeaponSwitcher> playerWeapons;
  Ref<FpsPlayer> fpsComponent;
  Ref<Ironsights> ironSightComponent;
  Ref<ZoomState> zoomStateComponent;
  int32_t selectedSniper = 0;
  int32_t selectedRifle = 0;
  float currentZoom = 0.0f;
  Ref<Entity> currentSniper;

  static void Reflect(TypeBuilder<AddSelectedWeapon>& t);
  void Awake() override;
  void Update() override;

  // Applies the player's actual statistics of entry `weaponID` of `weaponList` to `weapon`.
  void SetWeaponDetails(Entity* weapon, int weaponID, WeaponsList& weaponList);
  void SetScope(bool isShow);

 private:
  void PlaceWeapons();
  Entity* SniperSlotWeapon() const;
};
