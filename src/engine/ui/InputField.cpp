/*
 * Runs a one-line editor driven by the event system's selection. Each Update compares the
 * selection with focused_, begins or ends the edit to match, applies keys and then typed text, and
 * finally passes text and caret to the shown components. caret_ is a byte offset into `text`, not
 * a character index, so edits go through the UTF-8 helpers.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Utf8.h"

namespace {

// Typed text without control characters (a field holds one line).
std::string Printable(std::string_view typed) {
  std::string out;
  for (char c : typed) {
    // Read as unsigned because a signed char would make the bytes of multi-byte characters
    // negative, and the test below would drop them.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) out.push_back(c);
  }
  return out;
}

// The longest prefix of `typed` of at most `count` code points.
std::string_view FirstCodepoints(std::string_view typed, size_t count) {
  size_t at = 0;
  // Steps over whole code points so the cut does not split one: a count of 2 keeps three bytes
  // when the second character takes two.
  for (size_t i = 0; i < count && at < typed.size(); ++i) at = NextCodepointStart(typed, at);
  return typed.substr(0, at);
}

}  // namespace

void InputField::Reflect(TypeBuilder<InputField>& t) {
  t.Base<Selectable>()
      .Field("text", &InputField::text)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("caretBlinkRate", &InputField::caretBlinkRate)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit)
      .Operation("SetText", &InputField::SetText)
      .Operation("ActivateInputField", &InputField::ActivateInputField)
      .Operation("DeactivateInputField", &InputField::DeactivateInputField);
}

// Does not invoke onValueChanged or apply characterLimit. The caret is pulled back only if the new
// text is shorter than its offset.
void InputField::SetText(std::string value) {
  text = std::move(value);
  caret_ = std::min(caret_, text.size());
  Show();
}

// Only moves the selection; the edit itself starts when Update sees it.
void InputField::ActivateInputField() { Engine::Current().System<EventSystem>().SetSelected(&entity()); }

void InputField::DeactivateInputField() {
  auto* events = Engine::Current().FindSystem<EventSystem>();
  // Clears the selection only while it is still this field, so ending an edit by pressing another
  // element leaves that one selected.
  if (events && events->selected() == &entity()) events->SetSelected(nullptr);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // An unfocused field must not switch off text input that another field may be using. The edit
  // stops here without onEndEdit, keeping the text typed so far.
  if (!focused_) return;
  focused_ = false;
  Input::RequestTextInput(false);
  Show();
}

void InputField::Update() {
  Selectable::Update();
  const auto* events = Engine::Current().FindSystem<EventSystem>();
  // Losing interactability ends a running edit just as losing the selection does; both keep the
  // typed text.
  const bool wanted = events && events->selected() == &entity() && IsInteractable();
  if (wanted && !focused_) BeginEdit();
  if (!wanted && focused_) EndEdit(false);
  if (focused_) Edit();
  // Unscaled time keeps the caret blinking while the game's time is paused.
  blinkTime_ += Time::unscaledDeltaTime();
  Show();
}

void InputField::BeginEdit() {
  focused_ = true;
  // Kept so that Escape can restore it.
  original_ = text;
  caret_ = text.size();
  blinkTime_ = 0.0f;
  Input::RequestTextInput(true);
}

void InputField::EndEdit(bool revert) {
  // Focus is dropped before the events fire, so handlers see isFocused() as false. A revert that
  // alters the text reports onValueChanged first, then onEndEdit.
  focused_ = false;
  Input::RequestTextInput(false);
  DeactivateInputField();
  if (revert && text != original_) {
    text = original_;
    Changed();
  }
  caret_ = std::min(caret_, text.size());
  onEndEdit.Invoke(text);
}

void InputField::Edit() {
  // Once Return or Escape has ended the edit, characters typed in the same frame are dropped.
  if (!HandleKeys()) return;
  if (!Input::inputString().empty()) Insert(Printable(Input::inputString()));
}

// Editing and caret keys; false once the edit has ended.
bool InputField::HandleKeys() {
  if (Input::GetKeyDown(KeyCode::Return)) {
    EndEdit(false);
    return false;
  }
  if (Input::GetKeyDown(KeyCode::Escape)) {
    EndEdit(true);
    return false;
  }
  // A moved caret restarts the blink, so it stays visible while it travels.
  const size_t before = caret_;
  if (Input::GetKeyDown(KeyCode::Backspace) && caret_ > 0) {
    const size_t start = PreviousCodepointStart(text, caret_);
    text.erase(start, caret_ - start);
    caret_ = start;
    Changed();
  }
  if (Input::GetKeyDown(KeyCode::Delete) && caret_ < text.size()) {
    text.erase(caret_, NextCodepointStart(text, caret_) - caret_);
    Changed();
  }
  if (Input::GetKeyDown(KeyCode::LeftArrow)) caret_ = PreviousCodepointStart(text, caret_);
  if (Input::GetKeyDown(KeyCode::RightArrow)) caret_ = NextCodepointStart(text, caret_);
  if (Input::GetKeyDown(KeyCode::Home)) caret_ = 0;
  if (Input::GetKeyDown(KeyCode::End)) caret_ = text.size();
  if (caret_ != before) blinkTime_ = 0.0f;
  return true;
}

void InputField::Insert(std::string_view typed) {
  if (characterLimit > 0) {
    const size_t have = CodepointCount(text);
    // The text may already exceed the limit, for example after SetText, and the unsigned
    // subtraction would then wrap to a huge number. With a limit of 5 and 3 characters present,
    // room is 2.
    const size_t room = have >= static_cast<size_t>(characterLimit) ? 0 : characterLimit - have;
    typed = FirstCodepoints(typed, room);
  }
  if (typed.empty()) return;
  text.insert(caret_, typed);
  caret_ += typed.size();
  blinkTime_ = 0.0f;
  Changed();
}

void InputField::Changed() { onValueChanged.Invoke(text); }

void InputField::Show() {
  if (Text* shown = textComponent.Get()) {
    shown->text = text;
    // The caret is on for the first half of each cycle: at 0.85 blinks per second, about 0.59 s on
    // and 0.59 s off. Setting blinkTime_ to 0 therefore shows it at once.
    const bool blinkOn = caretBlinkRate <= 0.0f || std::fmod(blinkTime_ * caretBlinkRate, 1.0f) < 0.5f;
    if (focused_ && blinkOn) {
      shown->ShowCaret(caret_);
    } else {
      shown->HideCaret();
    }
  }
  if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text.empty());
}
