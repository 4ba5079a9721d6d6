#pragma once

#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"

class ToggleGroup;

// An on/off control: a click flips `isOn` while interactable, `graphic` (the
// check mark) shows only while on, and `onValueChanged` gets each new state.
// In a `group`, turning one toggle on turns the others off, and one that is on
// stays on when clicked unless the group allows switching off.
class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  SceneEventT<bool> onValueChanged;

  static void Reflect(TypeBuilder<Toggle>& t);
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& event) override;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool isOn_ = false;
};
