#include "game/ads/AdsTypes.h"

#include "game/ads/ClassAdmob.h"
#include "game/ads/ClassCorvad.h"

void RegisterAdsTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  registry.Register<ClassAdmob>();
  registry.Register<ClassCorvad>();
}
