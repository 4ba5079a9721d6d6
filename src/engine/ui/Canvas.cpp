/*
 * Flattens a subtree of UI elements into a node list, then turns that list into draw data and
 * pointer hits. Layout fixes the canvas scale and size, and a recursive walk passes each parent's
 * rect, frame, alpha, flags and clip down to its children; BuildDrawList and Raycast work from the
 * resulting nodes. In a frame ScheduleRefresh comes first, then LayoutWhenDue, then DrawWhenDue,
 * since each acts on flags left by the one before. Nodes hold raw pointers into the scene, so an
 * old layout is reused only while the structure stamp matches.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Prefetch.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/CanvasView.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace {

struct Parts {
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;
  CanvasGroup* group = nullptr;
  RectMask* mask = nullptr;
  LayoutGroup* layout = nullptr;
  bool canvas = false;
};

// Sorts an entity's UI components by kind in one pass over its components.
Parts Classify(const Entity& e) {
  // The first live component of a kind wins. The static casts rely on uiKind matching the concrete
  // class.
  Parts parts;
  for (const auto& c : e.components()) {
    if (c->destroyQueued()) continue;
    auto* ui = dynamic_cast<UiComponent*>(c.get());
    if (!ui) continue;
    switch (ui->uiKind()) {
      case UiComponent::Kind::Rect:
        if (!parts.rect) parts.rect = static_cast<RectTransform*>(ui);
        break;
      case UiComponent::Kind::Graphic:
        if (!parts.graphic) parts.graphic = static_cast<Graphic*>(ui);
        break;
      case UiComponent::Kind::Group:
        if (!parts.group) parts.group = static_cast<CanvasGroup*>(ui);
        break;
      case UiComponent::Kind::Canvas: parts.canvas = true; break;
      case UiComponent::Kind::Mask:
        if (!parts.mask) parts.mask = static_cast<RectMask*>(ui);
        break;
      case UiComponent::Kind::Layout:
        if (!parts.layout) parts.layout = static_cast<LayoutGroup*>(ui);
        break;
      case UiComponent::Kind::Passive:
      case UiComponent::Kind::Control: break;
    }
  }
  return parts;
}

}  // namespace

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
  t.Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("scaleMode", &Canvas::scaleMode)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("screenMatchMode", &Canvas::screenMatchMode)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

void Canvas::OnEnable() {
  nodes_.reserve(64);
  // Forces a full walk on the first layout after enabling, whatever the stamp says.
  laidOut_ = false;
  Engine& engine = Engine::Current();
  engine.System<RenderSystem>();
  engine.System<EventSystem>();
  registration_ = engine.System<CanvasSystem>().Add(*this);
}

void Canvas::OnDisable() {
  if (auto* system = Engine::Current().FindSystem<CanvasSystem>()) system->Remove(*this);
}

void Canvas::ForceUpdateCanvases() { Engine::Current().System<CanvasSystem>().LayoutAll(); }

void Canvas::ComputeScale(const RectTransform* rootRect) {
  if (renderMode == RenderMode::WorldSpace) {
    pixelsPerUnit_ = 1.0f;
    size_ = rootRect ? rootRect->sizeDelta : referenceResolution;
    return;
  }
  const glm::vec2 screen = CanvasSystem::ScreenSize();
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
    pixelsPerUnit_ = scaleFactor;
  } else {
    // Blending logarithms weighs doubling and halving alike. A 2560x720 window with a 1280x720
    // reference has ratios 2 and 1, so logarithms 1 and 0; a match of 0.5 gives 2^0.5, about 1.41
    // pixels per unit, and a canvas of about 1810x509 units. Expand gives 1 and 2560x720.
    const glm::vec2 reference = glm::max(referenceResolution, glm::vec2(1.0f));
    const glm::vec2 ratio = screen / reference;
    const float logWidth = std::log2(ratio.x);
    const float logHeight = std::log2(ratio.y);
    pixelsPerUnit_ = screenMatchMode == ScreenMatchMode::Expand
                         ? std::min(ratio.x, ratio.y)
                         : std::exp2(glm::mix(logWidth, logHeight, glm::clamp(matchWidthOrHeight, 0.0f, 1.0f)));
  }
  // Keeps the division below finite when scaleFactor is zero.
  pixelsPerUnit_ = std::max(pixelsPerUnit_, 1e-4f);
  size_ = screen / pixelsPerUnit_;
}

void Canvas::Layout() {
  // Read before the walk, so a structure change made during it shows as a mismatch next time. The
  // cached root rect is used only while the stamps match; otherwise it is looked up afresh.
  const uint64_t stamp = entity().structureStamp();
  const bool sameMakeUp = laidOut_ && !arranges_ && stamp == laidOutStamp_;
  ComputeScale(sameMakeUp ? rootRect_ : Get<RectTransform>());
  // Kept nodes still point at their graphics, so colour changes are drawn without a new layout.
  if (sameMakeUp && LastLayoutHolds()) return;
  nodes_.clear();
  inputs_.clear();
  arranges_ = false;
  rootRect_ = nullptr;
  Visit(entity(), Inherited{{{0.0f, 0.0f}, size_}, {}, 1.0f, true, true, false, {}}, true);
  laidOut_ = true;
  drawPending_ = true;
  laidOutStamp_ = stamp;
  laidOutPixelsPerUnit_ = pixelsPerUnit_;
  laidOutSize_ = size_;
}

bool Canvas::LastLayoutHolds() const {
  if (std::memcmp(&pixelsPerUnit_, &laidOutPixelsPerUnit_, sizeof(float)) != 0 ||
      std::memcmp(&size_, &laidOutSize_, sizeof(glm::vec2)) != 0) {
    return false;
  }
  for (const LayoutInputs& element : inputs_) {
    if (!element.StillHold()) return false;
  }
  return true;
}

void Canvas::Visit(Entity& e, const Inherited& from, bool isRoot) {
  if (!e.activeInHierarchy()) return;
  const Parts parts = Classify(e);
  if (parts.canvas && !isRoot) return;
  if (isRoot) rootRect_ = parts.rect;
  const bool grouped = parts.group && parts.group->isActiveAndEnabled();
  if (parts.rect || grouped) inputs_.emplace_back(parts.rect, e.transform(), grouped ? parts.group : nullptr);
  if (parts.layout && parts.layout->isActiveAndEnabled()) arranges_ = true;
  Inherited here = from;
  if (parts.rect && !isRoot) {
    // Runs before Compute so that the rect computed next includes the fitted size.
    if (parts.layout && parts.layout->isActiveAndEnabled()) parts.layout->FitToChildren(*parts.rect, from.rect);
    here.rect = parts.rect->Compute(from.rect);
    const glm::vec2 scale(e.transform().LocalScale());
    const glm::vec2 pivotAt = here.rect.At(parts.rect->pivot);
    // Scales about the pivot: with the pivot at 100 and a scale of 2 the offset is -100, so 100
    // stays at 100 while 150 goes to 200.
    here.frame = from.frame.Then({pivotAt * (1.0f - scale), scale});
  }
  if (parts.rect) parts.rect->SetLayout(here.rect, here.frame, pixelsPerUnit_);
  if (parts.group && parts.group->isActiveAndEnabled()) {
    here.alpha *= parts.group->alpha;
    here.interactable = here.interactable && parts.group->interactable;
    here.blocksRaycasts = here.blocksRaycasts && parts.group->blocksRaycasts;
  }
  const UiRect canvasRect = here.frame.Map(here.rect);
  if (parts.mask && parts.mask->isActiveAndEnabled()) {
    // Set before the node is stored, so a mask clips its own graphic too; nested masks can only
    // narrow the clip.
    here.clip = here.clipped ? here.clip.Intersect(canvasRect) : canvasRect;
    here.clipped = true;
  }
  nodes_.push_back({&e, parts.graphic, here.rect, here.frame, canvasRect, here.alpha, here.interactable,
                    here.blocksRaycasts, here.clipped, here.clip});
  // Has to precede the visits to the children, whose Compute reads the positions given here.
  if (parts.layout && parts.layout->isActiveAndEnabled()) parts.layout->Arrange(e, here.rect);
  for (Entity* child : e.children()) Visit(*child, here, false);
}

void Canvas::ScheduleRefresh(const std::vector<CanvasView>& views, uint64_t frame) {
  refreshDue_ = true;
  // A canvas not yet laid out, or with a changed stamp, has no usable rootRect_, so this test must
  // come before the code below reads it.
  if (renderMode != RenderMode::WorldSpace || views.empty() || !laidOut_ || takesRaycasts_ ||
      entity().structureStamp() != laidOutStamp_) {
    return;
  }
  followModel_ = CanvasToWorld(rootRect_);
  const glm::vec3 centre(followModel_ * glm::vec4(size_ * 0.5f, 0.0f, 1.0f));
  // Half the diagonal in world units: 200x100 units at a scale of 0.01 span 2 by 1, a reach of
  // about 1.12.
  const float reach = 0.5f * glm::length(glm::vec3(followModel_[0]) * size_.x + glm::vec3(followModel_[1]) * size_.y);
  int interval = CanvasView::kUnseen;
  for (const CanvasView& view : views) interval = std::min(interval, view.RefreshInterval(centre, reach));
  // The view asking for the shortest interval decides. Adding the registration spreads the work:
  // at interval 4, registrations 0 and 1 refresh on frames 4 and 3.
  refreshDue_ = (frame + registration_) % static_cast<uint64_t>(interval) == 0;
}

void Canvas::LoadAhead() const {
  entity().LoadAhead();
  PrefetchObject(rootRect_, 64);
}

void Canvas::LoadParentAhead() const {
  if (const Entity* parent = entity().parent()) parent->LoadAhead();
}

void Canvas::LayoutWhenDue() {
  // Checks the stamp again in case the structure changed after scheduling. Setting refreshDue_
  // below makes DrawWhenDue rebuild from the new nodes.
  if (!refreshDue_ && laidOut_ && entity().structureStamp() == laidOutStamp_) return;
  refreshDue_ = true;
  Layout();
}

void Canvas::DrawWhenDue() {
  // drawPending_ covers a layout forced between refreshes. Otherwise the geometry stays and only
  // the model matrix changes.
  if (refreshDue_ || drawPending_) {
    BuildDrawList();
  } else {
    drawList_.model = followModel_;
  }
}

glm::mat4 Canvas::CanvasToWorld() const { return CanvasToWorld(Get<RectTransform>()); }

glm::mat4 Canvas::CanvasToWorld(const RectTransform* rootRect) const {
  const glm::vec2 pivot = rootRect ? rootRect->pivot : glm::vec2(0.5f);
  // Puts the pivot on the entity's origin: with pivot 0.5 and size 200x100, canvas point (100, 50)
  // lands there.
  return glm::translate(transform().LocalToWorldMatrix(), glm::vec3(-pivot * size_, 0.0f));
}

bool Canvas::ScreenToCanvas(glm::vec2 screenPixel, glm::vec2& canvasPoint) const {
  if (renderMode == RenderMode::ScreenSpaceOverlay) {
    canvasPoint = screenPixel / pixelsPerUnit_;
    return true;
  }
  const Camera* camera = Camera::main();
  if (!camera) return false;
  const Ray ray = camera->ScreenPointToRay(screenPixel);
  // In canvas space the plane is z = 0, so an origin z of 5 and a direction z of -2 meet it at
  // distance 2.5. A ray nearly parallel to the plane, or a hit behind the ray's origin, counts as
  // a miss.
  const glm::mat4 toCanvas = glm::inverse(CanvasToWorld());
  const glm::vec3 origin(toCanvas * glm::vec4(ray.origin, 1.0f));
  const glm::vec3 direction(toCanvas * glm::vec4(ray.direction, 0.0f));
  if (std::abs(direction.z) < 1e-6f) return false;
  const float distance = -origin.z / direction.z;
  if (distance < 0.0f) return false;
  canvasPoint = glm::vec2(origin + direction * distance);
  return true;
}

namespace {

// Alpha is not tested, so a fully faded graphic still takes the pointer unless its group clears
// blocksRaycasts.
bool TakesRaycasts(const UiNode& n) {
  return n.graphic && n.blocksRaycasts && n.graphic->raycastTarget && n.graphic->isActiveAndEnabled();
}

}  // namespace

const UiNode* Canvas::Raycast(glm::vec2 screenPixel) const {
  // Most world-space canvases (a crowd's health bars) take no hits: they skip the projection,
  // and one waiting for its refresh took none at its last one.
  if (!refreshDue_ || std::none_of(nodes_.begin(), nodes_.end(), TakesRaycasts)) return nullptr;
  glm::vec2 p;
  if (!ScreenToCanvas(screenPixel, p)) return nullptr;
  // Nodes are in draw order, so walking backwards meets the topmost first. The returned pointer is
  // into nodes_ and is invalid once a layout rebuilds them.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    const UiNode& n = *it;
    if (!TakesRaycasts(n)) continue;
    if (n.clipped && !n.clip.Contains(p)) continue;
    if (n.canvasRect.Contains(p)) return &n;
  }
  return nullptr;
}

void Canvas::BuildDrawList() {
  drawPending_ = false;
  drawList_.Clear();
  drawList_.sortOrder = sortingOrder;
  drawList_.worldSpace = renderMode == RenderMode::WorldSpace;
  drawList_.model = drawList_.worldSpace ? CanvasToWorld(rootRect_) : glm::mat4(1.0f);
  takesRaycasts_ = false;
  for (const UiNode& n : nodes_) {
    // Counted before the skip below, so a canvas whose raycast target is disabled or faded still
    // refreshes every frame and can take hits once it is switched on.
    if (n.graphic && n.graphic->raycastTarget) takesRaycasts_ = true;
    if (!n.graphic || !n.graphic->isActiveAndEnabled() || n.alpha <= 0.0f) continue;
    glm::vec4 color = n.graphic->color * n.graphic->tint();
    color.a *= n.alpha;
    // Nodes are in canvas units and an overlay's draw list is in pixels; for world-space canvases
    // the factor is 1 and the model matrix does the placing.
    const UiFrame toDraw{n.frame.offset * pixelsPerUnit_, n.frame.scale * pixelsPerUnit_};
    drawList_.SetClip(n.clipped ? UiClip{n.clip.min * pixelsPerUnit_, n.clip.max * pixelsPerUnit_, true} : UiClip{});
    n.graphic->Populate(drawList_, toDraw, n.localRect, color);
  }
}
