/*
 * Drives toggles with simulated pointer clicks, alone and in a group, and checks their state and
 * the notifications they send. The fixture's listener appends each change to one shared list, so a
 * single comparison at the end proves both which changes were announced and in what order.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace {

// Toggles 100 units apart along y = 100, each with a check mark child.
class Toggles : public UiTest {
 protected:
  Toggle* MakeToggle(const std::string& name, float x, ToggleGroup* group = nullptr) {
    Entity* e = Element(name, root, {x, 100}, {40, 40});
    e->Add<Image>();
    auto* toggle = e->Add<Toggle>();
    toggle->graphic = Element("check", e, {20, 20}, {20, 20})->Add<Image>();
    toggle->group = group;
    toggle->onValueChanged.AddListener([this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
    toggle->SetEnabled(false);  // joins its group on enable, as a loaded one does
    toggle->SetEnabled(true);
    return toggle;
  }
  // Initialised after the UiTest base, so the engine and UI types already exist when the canvas is
  // made.
  Entity* root = &MakeCanvas()->entity();
  std::vector<std::string> changes;
};

TEST_F(Toggles, ClickFlipsTheStateShowsTheCheckMarkAndNotifies) {
  Toggle* toggle = MakeToggle("sound", 100);
  EXPECT_FALSE(toggle->graphic->enabled());
  Click({100, 100});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(toggle->graphic->enabled());
  Click({100, 100});
  // The toggle is off here; had this call notified, the final list would hold a second "sound on".
  toggle->SetIsOnWithoutNotify(true);
  toggle->interactable = false;
  Click({100, 100});
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"sound on", "sound off"}));
}

TEST_F(Toggles, AGroupKeepsOneOn) {
  auto* group = CreateEntity("group", root)->Add<ToggleGroup>();
  Toggle* easy = MakeToggle("easy", 100, group);
  Toggle* hard = MakeToggle("hard", 200, group);
  easy->SetIsOn(true);
  Click({200, 100});
  EXPECT_FALSE(easy->isOn());
  EXPECT_EQ(group->ActiveToggle(), hard);
  // Clicking the active toggle must also stay silent: the list below has one "hard on".
  Click({200, 100});
  EXPECT_TRUE(hard->isOn()) << "the one that is on stays on";
  group->allowSwitchOff = true;
  Click({200, 100});
  EXPECT_EQ(group->ActiveToggle(), nullptr);
  // The others go off before the new one says it is on: never two on at once.
  EXPECT_EQ(changes, (std::vector<std::string>{"easy on", "easy off", "hard on", "hard off"}));

  Destroy(&group->entity());
  // Both toggles start off, so one click each leaves both on; a working group would have switched
  // easy off again.
  Click({100, 100});
  Click({200, 100});
  EXPECT_TRUE(easy->isOn() && hard->isOn()) << "without their group the toggles are independent";
}

}  // namespace
