#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Reflection.h"

class RectTransform;

// A second placement of a UI element for portrait screens (taller than wide): while the
// screen is portrait, the element's RectTransform takes these values and its entity this
// scale; on a landscape screen it keeps the placement it was loaded with. Checked when the
// element is enabled and every LateUpdate, so turning the screen re-places it before the
// canvas lays out.
class PortraitLayout : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
  float scale = 1.0f;

  static void Reflect(TypeBuilder<PortraitLayout>& t);
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

  bool portraitShown() const { return portraitShown_; }

 private:
  struct Placement {
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    float scale;
  };
  void Follow(bool portrait);
  void Apply(const Placement& placement);

  Ref<RectTransform> rect_;
  Placement landscape_{};
  bool portraitShown_ = false;
};
