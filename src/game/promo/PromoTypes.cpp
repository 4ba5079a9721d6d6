/*
 * Registers InhouseAdsHandler with the type registry, which makes its Reflect description
 * available.
 */
#include "game/promo/PromoTypes.h"

#include "game/promo/InhouseAdsHandler.h"

void RegisterPromoTypes() { TypeRegistry::Get().Register<InhouseAdsHandler>(); }
