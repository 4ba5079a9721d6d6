#include "game/frontend/BackdropParallax.h"

#include "engine/core/Entity.h"
#include "engine/core/FieldCodecs.h"
#include "engine/ui/RectTransform.h"

void BackdropParallax::Reflect(TypeBuilder<BackdropParallax>& t) {
  t.Field("pages", &BackdropParallax::pages)
      .Field("perPageRight", &BackdropParallax::perPageRight)
      .Field("perPageUp", &BackdropParallax::perPageUp);
}

void BackdropParallax::Awake() { restPosition_ = transform().LocalPosition(); }

// The container moves left to show a page on the right and down to show one above; before
// its first layout it has no size and the camera stays at rest.
void BackdropParallax::LateUpdate() {
  if (!pages) return;
  const glm::vec2 size = pages->localRect().size();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const glm::vec2 pagesAway = -pages->anchoredPosition / size;
  transform().SetLocalPosition(restPosition_ + perPageRight * pagesAway.x + perPageUp * pagesAway.y);
}
