#include <functional>

#include "kits/KitFixture.h"
#include "kits/fps/FpsPlayer.h"
#include "kits/fps/FpsWeapon.h"
#include "kits/fps/WeaponSwitcher.h"

namespace {

// The kit's generic rig, played as a desktop player would: its controls capture the
// pointer, and the mouse and keys reach the weapons through the listeners in its file.
class Rig : public KitTest {
 protected:
  void SetUp() override {
    LoadScene(R"({"entities": [{"prefab": "prefabs/fps/rig.json"}]})");
    Run(2);
    player = FindObjectOfType<FpsPlayer>();
    switcher = player->Get<WeaponSwitcher>();
  }
  void Press(const std::function<void(bool)>& input) {
    input(true);
    Run();
    input(false);
    Run();
  }
  FpsPlayer* player = nullptr;
  WeaponSwitcher* switcher = nullptr;
};

TEST_F(Rig, MouseAndKeysFireZoomReloadAndSwitch) {
  ASSERT_TRUE(Input::pointerCaptured());
  FpsWeapon* sniper = switcher->WeaponAt(0);
  Press([](bool down) { Input::InjectPointerButton(0, down); });
  EXPECT_EQ(sniper->roundsLeft, 4);
  Press([](bool down) { Input::InjectPointerButton(1, down); });
  EXPECT_TRUE(player->zoomed);
  Press([](bool down) { Input::InjectKey(KeyCode::R, down); });
  EXPECT_TRUE(sniper->reloading());
  Press([](bool down) { Input::InjectKey(KeyCode::Q, down); });
  EXPECT_EQ(switcher->activeIndex(), 1);
}

}  // namespace
