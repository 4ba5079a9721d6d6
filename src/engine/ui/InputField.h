#pragma once

#include <string>

#include "engine/core/SceneEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

// Single-line text entry. Pressing it focuses it (and asks the window for text
// input, showing the on-screen keyboard); typed text goes in at the caret,
// Backspace and Delete remove a character, the arrows, Home and End move the
// caret. Return, or pressing elsewhere, ends the edit; Escape ends it with the
// text as it was. `textComponent` shows the text and caret, `placeholder`
// shows while the text is empty. `characterLimit` counts characters (0: none).
class InputField : public Selectable {
 public:
  std::string text;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;
  float caretBlinkRate = 0.85f;  // blinks per second; 0 keeps the caret on
  SceneEventT<std::string> onValueChanged;
  SceneEventT<std::string> onEndEdit;

  static void Reflect(TypeBuilder<InputField>& t);
  void OnDisable() override;
  void Update() override;

  bool isFocused() const { return focused_; }
  size_t caretPosition() const { return caret_; }
  void SetText(std::string value);
  // Focuses the field from code (from the next frame) or drops the focus.
  void ActivateInputField();
  void DeactivateInputField();

 private:
  void BeginEdit();
  void EndEdit(bool revert);
  void Edit();
  bool HandleKeys();
  void Insert(std::string_view typed);
  void Changed();
  void Show();

  bool focused_ = false;
  size_t caret_ = 0;
  std::string original_;
  float blinkTime_ = 0.0f;
};
