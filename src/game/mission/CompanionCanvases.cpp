/*
 * Mirrors the canvas state onto the companions in the late update, after the frame's ordinary
 * updates have had their chance to change it.
 */
#include "game/mission/CompanionCanvases.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"

void CompanionCanvases::Reflect(TypeBuilder<CompanionCanvases>& t) {
  t.Field("companions", &CompanionCanvases::companions)
      .Field("companionEntities", &CompanionCanvases::companionEntities);
}

void CompanionCanvases::LateUpdate() {
  const Canvas* own = entity().Get<Canvas>();
  // An entity without a canvas counts as hidden, which switches its companions off.
  const bool shown = own && own->enabled();
  for (const Ref<Canvas>& companion : companions) {
    if (companion && companion->enabled() != shown) companion->SetEnabled(shown);
  }
  for (const Ref<Entity>& companion : companionEntities) {
    if (companion && companion->activeSelf() != shown) companion->SetActive(shown);
  }
}
