#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/render/UiDraw.h"
#include "engine/ui/LayoutInputs.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiRect.h"

class CanvasGroup;
class CanvasView;
class Graphic;
class LayoutGroup;
class RectMask;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
template <>
struct EnumNames<RenderMode> {
  static constexpr std::array<std::pair<RenderMode, const char*>, 2> names{
      {{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"}, {RenderMode::WorldSpace, "WorldSpace"}}};
};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
template <>
struct EnumNames<CanvasScaleMode> {
  static constexpr std::array<std::pair<CanvasScaleMode, const char*>, 2> names{
      {{CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
       {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}}};
};

// How ScaleWithScreenSize fits the reference to the window: blend the width and height
// ratios by `matchWidthOrHeight`, or take the smaller one so the whole reference always
// fits (the canvas grows past it along the window's longer side).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };
template <>
struct EnumNames<ScreenMatchMode> {
  static constexpr std::array<std::pair<ScreenMatchMode, const char*>, 2> names{
      {{ScreenMatchMode::MatchWidthOrHeight, "MatchWidthOrHeight"}, {ScreenMatchMode::Expand, "Expand"}}};
};

// One element of a canvas' last layout, in draw order (parents before children,
// earlier siblings before later ones).
struct UiNode {
  Entity* entity = nullptr;
  Graphic* graphic = nullptr;
  UiRect localRect;
  UiFrame frame;  // local layout coordinates -> canvas units
  UiRect canvasRect;
  float alpha = 1.0f;  // product of the enclosing canvas groups' alphas
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;  // inside a RectMask: only `clip` (canvas units) shows and takes the pointer
  UiRect clip;
};

// The root of a UI: lays out its entity's subtree of RectTransforms, draws its
// graphics and is hit-tested by the event system. Screen-space overlay canvases
// cover the screen; with ScaleWithScreenSize one canvas unit is
// 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight) pixels (or, with
// `Expand`, min(w / refW, h / refH)), so a layout made for `referenceResolution`
// holds on any window size and aspect ratio.
// World-space canvases take their size from their own RectTransform and are
// placed by their entity's transform (one canvas unit is one local unit); the
// renderer draws them for cameras that see the "UI" layer, and the pointer
// hits them through the main camera, below every screen-space canvas.
// Canvases draw in ascending `sortingOrder`; disabling the component hides the
// canvas. A canvas below another one is laid out and drawn on its own.
// Layout groups place their children as the walk reaches them, so a group's
// children are laid out from the positions and sizes it gives them that frame.
// A canvas without layout groups keeps its last layout while the screen, its
// settings and everything its elements' layout reads stay the same.
class Canvas : public UiComponent {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1.0f;  // ConstantPixelSize
  glm::vec2 referenceResolution{1280.0f, 720.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;

  static void Reflect(TypeBuilder<Canvas>& t);
  Kind uiKind() const override { return Kind::Canvas; }
  void OnEnable() override;
  void OnDisable() override;

  void Layout();
  // Draws what the last Layout placed (its nodes and root rect).
  void BuildDrawList();

  // Decides whether this frame refreshes the canvas: a world-space canvas that takes no
  // pointer and that every view shows small, or none shows, refreshes only every few
  // frames (staggered over the canvases by registration); between refreshes its layout
  // waits and its last draw list follows the entity. A first layout, or a change under
  // the canvas (an element added, switched or activated), refreshes it at once. Without
  // views every canvas refreshes every frame.
  void ScheduleRefresh(const std::vector<CanvasView>& views, uint64_t frame);
  // Start loading what the schedule reads beyond the canvas itself, for a system walking
  // a crowd of canvases: first its entity and root rect, then (once the entity has come)
  // the parent's transform.
  void LoadAhead() const;
  void LoadParentAhead() const;
  void LayoutWhenDue();
  void DrawWhenDue();
  const UiDrawList& drawList() const { return drawList_; }
  const std::vector<UiNode>& nodes() const { return nodes_; }

  // The topmost raycast target under a screen pixel, or null. World-space
  // canvases are hit through the main camera's ray.
  const UiNode* Raycast(glm::vec2 screenPixel) const;
  // A screen pixel in canvas units; for world-space canvases where the main
  // camera's ray through it meets the canvas plane (false when it misses).
  bool ScreenToCanvas(glm::vec2 screenPixel, glm::vec2& canvasPoint) const;
  // Canvas units to world space (world-space canvases).
  glm::mat4 CanvasToWorld() const;
  // Screen pixels per canvas unit (1 for world-space canvases) and the canvas size in units.
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  glm::vec2 size() const { return size_; }
  uint64_t registration() const { return registration_; }

  // Lays out every enabled canvas now, so rects read right after changes.
  static void ForceUpdateCanvases();

 private:
  // With the root rect already in hand (the last layout found it).
  glm::mat4 CanvasToWorld(const RectTransform* rootRect) const;
  struct Inherited {
    UiRect rect;
    UiFrame frame;
    float alpha;
    bool interactable;
    bool blocksRaycasts;
    bool clipped = false;
    UiRect clip;
  };
  void ComputeScale(const RectTransform* rootRect);
  bool LastLayoutHolds() const;
  void Visit(Entity& e, const Inherited& from, bool isRoot);

  std::vector<UiNode> nodes_;
  // What the last layout read, to tell whether it still holds.
  std::vector<LayoutInputs> inputs_;
  bool laidOut_ = false;
  bool arranges_ = false;  // an enabled layout group moves elements: lay out every time
  bool takesRaycasts_ = false;  // a graphic the last draw list read is a raycast target
  bool refreshDue_ = true;
  bool drawPending_ = true;  // the last layout placed nodes no draw list has drawn yet
  glm::mat4 followModel_{1.0f};
  uint64_t laidOutStamp_ = 0;
  float laidOutPixelsPerUnit_ = 0.0f;
  glm::vec2 laidOutSize_{0.0f};
  const RectTransform* rootRect_ = nullptr;
  UiDrawList drawList_;
  float pixelsPerUnit_ = 1.0f;
  glm::vec2 size_{0.0f};
  uint64_t registration_ = 0;
};
