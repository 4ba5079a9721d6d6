#pragma once

#include <array>
#include <utility>

#include "engine/core/SceneEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
template <>
struct EnumNames<SliderDirection> {
  static constexpr std::array<std::pair<SliderDirection, const char*>, 4> names{
      {{SliderDirection::LeftToRight, "LeftToRight"},
       {SliderDirection::RightToLeft, "RightToLeft"},
       {SliderDirection::BottomToTop, "BottomToTop"},
       {SliderDirection::TopToBottom, "TopToBottom"}}};
};

// A value between minValue and maxValue picked by pressing or dragging along
// the slider. The value drives `fillRect` (anchored from the start edge to the
// value) and `handleRect` (anchored at the value); pointer positions map to a
// value across the handle's parent rect (the slide area), else the fill's
// parent, else the slider's own rect. `onValueChanged` gets each new value.
class Slider : public Selectable {
 public:
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SceneEventT<float> onValueChanged;

  static void Reflect(TypeBuilder<Slider>& t);
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnPointerDown(const PointerEventData& event) override;

  float value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);
  // The value under a screen pixel.
  float ValueAt(glm::vec2 screenPixel) const;

 private:
  float Constrained(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  UiRect SlideArea() const;
  int axis() const;
  bool reversed() const;

  float value_ = 0.0f;
};
