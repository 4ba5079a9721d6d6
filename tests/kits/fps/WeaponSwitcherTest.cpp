/*
 * Checks which weapon is in hand as slots are chosen by index or stepped through, and that fire
 * and reload go to that weapon alone. The rig fills two slots, sniper then carbine. Tests compare
 * the switcher's index with the active flags of the slot entities, since both have to change
 * together.
 */
#include "engine/core/Log.h"
#include "kits/fps/RangeFixture.h"

namespace {

class Switcher : public RangeTest {
 protected:
  // Empty slots are skipped, so with an empty slot's index this is true only if every weapon is
  // inactive.
  bool OnlyActive(int index) const {
    for (int i = 0; i < static_cast<int>(switcher->slots.size()); ++i) {
      const Entity* weapon = switcher->slots[i].Get();
      if (weapon && weapon->activeSelf() != (i == index)) return false;
    }
    return true;
  }
};

TEST_F(Switcher, TheFirstFrameActivatesOnlyTheStartSlot) {
  EXPECT_EQ(switcher->activeIndex(), 0);
  EXPECT_TRUE(OnlyActive(0));
  EXPECT_EQ(switcher->activeWeapon(), sniper);
}

TEST_F(Switcher, SwitchByIndexAndStepInOrderWrappingRoundAndSkippingEmptySlots) {
  switcher->SwitchTo(1);
  EXPECT_TRUE(OnlyActive(1));
  EXPECT_EQ(switcher->activeWeapon(), carbine);
  switcher->Next();
  EXPECT_EQ(switcher->activeIndex(), 0);
  // The slots are now sniper, empty, carbine. Inserting after slot 0 keeps the active index
  // correct.
  switcher->slots.insert(switcher->slots.begin() + 1, nullptr);
  switcher->Next();
  EXPECT_EQ(switcher->activeIndex(), 2) << "the empty slot is passed over";
  switcher->Previous();
  EXPECT_EQ(switcher->activeIndex(), 0);
  switcher->SwitchTo(1);
  EXPECT_EQ(switcher->activeWeapon(), nullptr) << "an empty slot puts every weapon away";
  EXPECT_TRUE(OnlyActive(1));
}

TEST_F(Switcher, AnIndexOutsideTheSlotsChangesNothing) {
  LogCapture log;
  // With two slots, 2 is the first index past the end.
  switcher->SwitchTo(2);
  switcher->SwitchTo(-1);
  EXPECT_EQ(switcher->activeIndex(), 0);
  EXPECT_TRUE(OnlyActive(0));
  int refusals = 0;
  // A match at position 0 means the line begins with this text, and each such line adds 1.
  for (const LogCapture::Line& line : log.Lines()) refusals += line.text.find("WeaponSwitcher: no weapon slot") == 0;
  EXPECT_EQ(refusals, 2);
}

TEST_F(Switcher, FireAndReloadActOnTheWeaponInHand) {
  switcher->SwitchTo(1);
  switcher->Fire();
  EXPECT_EQ(carbine->roundsLeft, 19);
  EXPECT_EQ(sniper->roundsLeft, 5);
  switcher->Reload();
  EXPECT_TRUE(carbine->reloading());
}

}  // namespace
