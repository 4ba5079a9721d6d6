/*
 * Exposes the upgrade table to reflection in two levels: the asset holds a list, and each row
 * names its four steps, of which only zoom is fractional.
 */
#include "game/content/WeaponUpdatesValue.h"

void UpdateValues::Reflect(TypeBuilder<UpdateValues>& t) {
  t.Field("powerUpdate", &UpdateValues::powerUpdate)
      .Field("zoomUpdate", &UpdateValues::zoomUpdate)
      .Field("stabilityUpdate", &UpdateValues::stabilityUpdate)
      .Field("capacityUpdate", &UpdateValues::capacityUpdate);
}

void WeaponUpdatesValue::Reflect(TypeBuilder<WeaponUpdatesValue>& t) {
  t.Field("updateValues", &WeaponUpdatesValue::updateValues);
}
