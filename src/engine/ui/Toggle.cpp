/*
 * State changes from code and clicks pass through Set, which stores the value, refreshes the mark,
 * clears the group and then notifies. Enabling joins the group and refreshes the mark; disabling
 * leaves the group.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
  t.Base<Selectable>()
      .Field("isOn", &Toggle::isOn_)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Operation("SetIsOn", &Toggle::SetIsOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* joined = group.Get()) joined->Register(*this);
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* joined = group.Get()) joined->Unregister(*this);
  Selectable::OnDisable();
}

void Toggle::OnPointerClick(const PointerEventData& event) {
  if (event.button != 0 || !IsInteractable()) return;
  const ToggleGroup* joined = group.Get();
  if (isOn_ && joined && !joined->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  // Turning on while inactive leaves the group untouched; Register settles it on the next enable.
  // The others go off first, so this toggle's own listeners see the group settled.
  if (on && isActiveAndEnabled()) {
    if (ToggleGroup* joined = group.Get()) joined->TurnOthersOff(*this);
  }
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn_);
}
