/*
 * Edits a text field through injected clicks, text and keys, and checks its text, caret, focus and
 * callbacks. The fixture wires the field to a text and a placeholder, and its two listeners record
 * each reported value in values and ended. A test must click the field before typing, as text is
 * taken only while it has focus.
 */
#include "UiFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

class Field : public UiTest {
 protected:
  Field() {
    Entity* e = Element("field", &MakeCanvas()->entity(), {200, 100}, {300, 40});
    e->Add<Image>();
    field = e->Add<InputField>();
    auto* label = CreateEntity("text", e)->Add<RectTransform>();
    label->Stretch();
    shown = label->entity().Add<Text>();
    auto* hintRect = CreateEntity("placeholder", e)->Add<RectTransform>();
    hintRect->Stretch();
    hint = hintRect->entity().Add<Text>();
    field->textComponent = shown;
    field->placeholder = hint;
    // With no blinking, the caret checks do not depend on how many frames have passed.
    field->caretBlinkRate = 0;
    field->onEndEdit.AddListener([this](std::string s) { ended.push_back(s); });
    field->onValueChanged.AddListener([this](std::string s) { values.push_back(s); });
  }
  void Key(KeyCode key) {
    Input::InjectKey(key, true);
    Input::InjectKey(key, false);
    Step(2);
  }
  // Characters come in as UTF-8 text, apart from the key events, which serve for moving, deleting
  // and ending the edit.
  void Type(const std::string& s) {
    Input::InjectText(s);
    Step();
  }
  InputField* field;
  Text* shown;
  Text* hint;
  std::vector<std::string> ended;
  std::vector<std::string> values;
};

TEST_F(Field, PressFocusesTypingInsertsAtTheCaretAndReturnEnds) {
  Step();
  EXPECT_TRUE(hint->enabled());
  Click({200, 100});
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(Input::textInputRequested());
  Type("Zed");
  Key(KeyCode::LeftArrow);
  EXPECT_EQ(field->caretPosition(), 2u);
  Type("\xC3\xA9");
  // The literal is split because a hex escape takes in every hex digit that follows, and the d
  // would become part of it.
  EXPECT_EQ(field->text,
            "Ze\xC3\xA9"
            "d");
  EXPECT_EQ(shown->text, field->text);
  EXPECT_TRUE(shown->caretVisible());
  EXPECT_FALSE(hint->enabled());
  // One Backspace removes both bytes of the accented letter.
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text, "Zed");
  Key(KeyCode::Home);
  Key(KeyCode::Delete);
  EXPECT_EQ(field->text, "ed");
  Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(shown->caretVisible());
  EXPECT_FALSE(Input::textInputRequested());
  EXPECT_EQ(ended, (std::vector<std::string>{"ed"}));
  // One entry per change of text; moving the caret with LeftArrow or Home reports nothing.
  EXPECT_EQ(values, (std::vector<std::string>{"Zed",
                                              "Ze\xC3\xA9"
                                              "d",
                                              "Zed", "ed"}));
  Type("x");
  EXPECT_EQ(field->text, "ed") << "no typing once the edit ended";
}

TEST_F(Field, EscapeRestoresTheTextAndPressingElsewhereEndsTheEdit) {
  field->SetText("Sniper");
  Click({200, 100});
  Type("!!");
  Key(KeyCode::Escape);
  EXPECT_EQ(field->text, "Sniper");
  // Escape also ends the edit, and the listener gets the restored text, not the abandoned one.
  EXPECT_EQ(ended, (std::vector<std::string>{"Sniper"}));
  Click({200, 100});
  Type("?");
  // The field covers x 50 to 350 and y 80 to 120, so this press is well outside it; unlike Escape,
  // it keeps what was typed.
  Click({700, 500});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended.back(), "Sniper?");
}

TEST_F(Field, CharacterLimitCountsCharactersAndControlBytesAreDropped) {
  field->characterLimit = 4;
  Click({200, 100});
  // The tab is dropped without using up the limit, so a, b and two accented letters fit: four
  // characters in six bytes. Counting bytes would have stopped after the first accented letter.
  Type("a\tb\xC3\xA9\xC3\xA9\xC3\xA9");
  EXPECT_EQ(field->text, "ab\xC3\xA9\xC3\xA9");
}

TEST_F(Field, NonInteractableFieldDoesNotFocus) {
  field->interactable = false;
  Click({200, 100});
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
