/*
 * Logs an entry's title, icon address and id; AdType is left out.
 */
#include "game/promo/AppItem.h"

#include "engine/core/Log.h"

void AppItem::Print() const { Log::Info("Title: " + AppTitle + ", icon url: " + IconUrl + ", id: " + Id); }
