/*
 * Exposes the supplies to reflection as one list field.
 */
#include "game/content/SuppliesList.h"

void SuppliesList::Reflect(TypeBuilder<SuppliesList>& t) { t.Field("suppliesInfo", &SuppliesList::suppliesInfo); }
