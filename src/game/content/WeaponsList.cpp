/*
 * Exposes a weapon list's slot and its weapons to reflection.
 */
#include "game/content/WeaponsList.h"

void WeaponsList::Reflect(TypeBuilder<WeaponsList>& t) {
  t.Field("weaponType", &WeaponsList::weaponType).Field("weapons", &WeaponsList::weapons);
}
