/*
 * Fires the click event for button 0, and only while the control is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

void Button::Reflect(TypeBuilder<Button>& t) { t.Base<Selectable>().Field("onClick", &Button::onClick); }

void Button::OnPointerClick(const PointerEventData& event) {
  if (event.button == 0 && IsInteractable()) onClick.Invoke();
}
