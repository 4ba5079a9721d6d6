/*
 * Maps pointer positions to a value, and the value back to anchors on the fill and the handle. A
 * press or a held pointer goes through ValueAt to SetValue; Set then constrains and stores the
 * value, moves the visuals and notifies last. UpdateVisuals also runs on every Update, so changed
 * limits or a new direction show without a call to Set.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"

void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Base<Selectable>()
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value_)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Operation("SetValue", &Slider::SetValue);
}

void Slider::Awake() {
  Selectable::Awake();
  // Reflection is given value_ itself, so a value set that way has not been through Set. It is
  // brought within the limits here without raising the event.
  value_ = Constrained(value_);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::Update() {
  Selectable::Update();
  // IsPressed holds while the button is down, so the drag goes on outside the slider. Holding
  // still raises no events because Set compares values.
  if (IsPressed() && IsInteractable()) SetValue(ValueAt(Input::mousePosition()));
  UpdateVisuals();
}

void Slider::OnPointerDown(const PointerEventData& event) {
  if (event.button == 0 && IsInteractable()) SetValue(ValueAt(event.position));
}

int Slider::axis() const {
  return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom ? 1 : 0;
}

bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Constrained(float value) const {
  // The limits may be given in either order, but std::clamp needs the lower one first.
  const float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
  value = std::clamp(value, low, high);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  value = Constrained(value);
  // Comparing after the constraint means that, with whole numbers, asking for 2.2 when the value
  // is 2 is no change.
  const bool changed = value != value_;
  value_ = value;
  UpdateVisuals();
  // Listeners run last, when the stored value and the visuals already agree.
  if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // This also works for swapped limits: from 10 down to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(glm::mix(minValue, maxValue, normalized)); }

UiRect Slider::SlideArea() const {
  for (const RectTransform* moving : {handleRect.Get(), fillRect.Get()}) {
    if (!moving || !moving->entity().parent()) continue;
    if (const auto* area = moving->entity().parent()->Get<RectTransform>()) return area->canvasRect();
  }
  const auto* own = Get<RectTransform>();
  return own ? own->canvasRect() : UiRect{};
}

float Slider::ValueAt(glm::vec2 screenPixel) const {
  const Canvas* canvas = entity().GetInParent<Canvas>();
  glm::vec2 p;
  // Returning the present value when no position can be worked out makes the SetValue that follows
  // a no-op for listeners.
  if (!canvas || !canvas->ScreenToCanvas(screenPixel, p)) return value_;
  const UiRect area = SlideArea();
  const int a = axis();
  const float length = area.max[a] - area.min[a];
  if (length <= 0.0f) return value_;
  float t = std::clamp((p[a] - area.min[a]) / length, 0.0f, 1.0f);
  // A pointer at 50 in an area of 0..200 gives 0.25, or 0.75 when reversed; with limits 0 and 10
  // that is 2.5 or 7.5.
  if (reversed()) t = 1.0f - t;
  return Constrained(glm::mix(minValue, maxValue, t));
}

void Slider::UpdateVisuals() {
  const int a = axis();
  const float n = normalizedValue();
  const float at = reversed() ? 1.0f - n : n;
  if (RectTransform* fill = fillRect.Get()) {
    // Across the slider the anchors keep the full 0..1 span; only the sliding axis changes.
    // Reversed at 0.25, the fill runs from 0.75 to 1.
    glm::vec2 low{0.0f}, high{1.0f};
    if (reversed()) {
      low[a] = at;
    } else {
      high[a] = at;
    }
    fill->SetAnchors(low, high);
  }
  if (RectTransform* handle = handleRect.Get()) {
    glm::vec2 low{0.0f}, high{1.0f};
    // Equal anchors leave no span along this axis, so the handle's length there comes from its own
    // sizeDelta.
    low[a] = high[a] = at;
    handle->SetAnchors(low, high);
  }
}
