/*
 * Follows a world entity with a UI element by taking its position from world to screen, from
 * screen to canvas units, and in Place from there to the parent's local layout. Awake fetches the
 * rect and the canvas group, OnEnable finds the canvas, and LateUpdate then does the placing.
 * Hiding goes through the group's alpha instead of deactivating the entity, so LateUpdate keeps
 * running and can show the element again.
 */
#include "kits/hud_markers/HudMarker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"

void HudMarker::Reflect(TypeBuilder<HudMarker>& t) {
  t.Field("target", &HudMarker::target)
      .Field("worldOffset", &HudMarker::worldOffset)
      .Field("camera", &HudMarker::camera)
      .Field("edgeMargin", &HudMarker::edgeMargin, {0.0, 1e4})
      .Field("hideOffScreen", &HudMarker::hideOffScreen)
      .Field("arrow", &HudMarker::arrow)
      .Field("arrowDistance", &HudMarker::arrowDistance, {0.0, 1e4});
}

void HudMarker::Awake() {
  rect_ = Get<RectTransform>();
  group_ = Get<CanvasGroup>();
  if (!group_) group_ = entity().Add<CanvasGroup>();
  Show(false);  // until it is placed: one disabled before it woke gets no OnDisable to hide it
}

void HudMarker::OnEnable() {
  canvas_ = entity().GetInParent<Canvas>();
  // Places the element at once, so it does not wait for the next frame's pass.
  LateUpdate();
}

void HudMarker::OnDisable() { Show(false); }

void HudMarker::Show(bool visible) {
  shown_ = visible;
  if (!group_) return;
  group_->alpha = visible ? 1.0f : 0.0f;
  // A hidden element must not catch clicks meant for what lies under it.
  group_->blocksRaycasts = visible;
}

Entity* HudMarker::Followed() const {
  if (target) return target.Get();
  return canvas_ ? canvas_->entity().parent() : nullptr;
}

bool HudMarker::ParentLayout(UiRect& rect, UiFrame& frame) const {
  Entity* parent = entity().parent();
  const auto* parentRect = parent ? parent->Get<RectTransform>() : nullptr;
  if (!parentRect) return false;
  rect = parentRect->localRect();
  frame = parentRect->frame();
  return true;
}

void HudMarker::LateUpdate() {
  Canvas* canvas = canvas_.Get();
  Entity* followed = Followed();
  const Camera* view = camera ? camera.Get() : Camera::main();
  if (!canvas || canvas->renderMode != RenderMode::ScreenSpaceOverlay || !followed || !followed->activeInHierarchy() ||
      !view) {
    return Show(false);
  }
  const glm::vec2 size = canvas->size();
  if (size.x <= 0.0f || size.y <= 0.0f) return Show(false);  // not laid out yet: no place to stand
  const glm::vec3 screen = view->WorldToScreenPoint(followed->transform().Position() + worldOffset);
  glm::vec2 point;
  canvas->ScreenToCanvas(glm::vec2(screen), point);
  // A point behind the camera projects mirrored and can fall inside the canvas bounds, so the
  // bounds alone cannot tell that it is visible.
  const bool behind = screen.z < 0.0f;
  onScreen_ = !behind && point.x >= 0.0f && point.y >= 0.0f && point.x <= size.x && point.y <= size.y;
  if (!onScreen_ && hideOffScreen) return Show(false);
  glm::vec2 toward{0.0f};
  if (!onScreen_) {
    // From the screen's centre toward the target (mirrored when behind), out to the margin.
    const glm::vec2 centre = size * 0.5f;
    glm::vec2 direction = behind ? centre - point : point - centre;
    // A target straight behind projects onto the centre and gives no direction; the marker then
    // goes to the bottom edge.
    if (glm::length(direction) < 1e-3f) direction = {0.0f, -1.0f};
    // The zero floor keeps a margin wider than half the canvas from giving a negative reach, which
    // would throw the marker to the opposite side.
    const glm::vec2 reach = glm::max(centre - glm::vec2(edgeMargin), glm::vec2(0.0f));
    // The edge met first sets the scale. On a 1920 by 1080 canvas with a margin of 40 the reach is
    // (920, 500); a direction of (1840, 500) gives 0.5 and 1, so 0.5 wins and the point is (1880,
    // 790). An axis with almost no direction sets no limit.
    const float scale = std::min(std::abs(direction.x) > 1e-6f ? reach.x / std::abs(direction.x) : INFINITY,
                                 std::abs(direction.y) > 1e-6f ? reach.y / std::abs(direction.y) : INFINITY);
    point = centre + direction * scale;
    toward = glm::normalize(direction);
  }
  Place(point, *canvas);
  if (arrow) {
    arrow->entity().SetActive(!onScreen_);
    arrow->anchoredPosition = toward * arrowDistance;
  }
  Show(true);
}

// Anchors the element at its parent's bottom-left so its pivot lands on the point.
void HudMarker::Place(glm::vec2 canvasPoint, Canvas& canvas) {
  if (!rect_) return;
  UiRect parentRect{{0.0f, 0.0f}, canvas.size()};
  UiFrame parentFrame;
  // If the parent has no RectTransform, both values stay as set above and the whole canvas serves
  // as the parent's rect.
  ParentLayout(parentRect, parentFrame);
  // Undoes the parent's frame: with an offset of 100 and a scale of 2, canvas coordinate 300 is
  // local 100. If the parent's rect starts at -50, the anchored position below is 150.
  const glm::vec2 local = (canvasPoint - parentFrame.offset) / parentFrame.scale;
  rect_->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  rect_->anchoredPosition = local - parentRect.min;
}
