/*
 * Plays one visit to the store as a chain of coroutines that press the store's buttons. Run opens
 * the store and spends in order of priority: the next sniper rifle, the next rifle, upgrades, then
 * a radar cell, so each step sees the balance the earlier ones left. Each purchase first checks
 * the price against the record, then presses, then waits for the record to change, because a press
 * alone does not prove a sale. When the change does not come, the step logs it and closes the
 * refusal dialog.
 */
#include "app/StoreVisit.h"

#include <array>
#include <climits>

#include "app/StoreLine.h"
#include "game/content/GameContent.h"
#include "game/core/SaveManager.h"

namespace {

constexpr int kFramesForAStoreAnswer = 30;
constexpr int kMostUpgradesPerVisit = 12;
constexpr int kRadarCellsWanted = 3;  // below this a radar cell is bought whenever gold allows
constexpr int kVisitsBetweenRadarCells = 3;

SaveManager& Save() { return SaveManager::Instance(); }
const SaveState& Record() { return SaveManager::Instance().state; }

int Balance(WeaponBuyWith currency) { return currency == WeaponBuyWith::Gold ? Record().golds : Record().cash; }

// The next weapon after the selected one of a slot, when the rank allows it; null otherwise.
const WeaponInfo* NextWeaponTheRankAllows(const StoreVisit::WeaponSlot& slot) {
  if (!slot.list) return nullptr;
  const int next = Record().*slot.selected + 1;
  if (next >= static_cast<int>(slot.list->weapons.size())) return nullptr;
  const WeaponInfo& info = slot.list->weapons[next];
  return Record().currentRank >= info.weaponRank && !Save().IsWeaponOwned(*slot.list, next) ? &info : nullptr;
}

StoreVisit::WeaponSlot SniperRifles() {
  return {GameContent::PrimaryWeapons(), &SaveState::selectedPrimaryWeapon, "PrimaryWeapon"};
}
StoreVisit::WeaponSlot Rifles() {
  return {GameContent::SecondaryWeapons(), &SaveState::selectedSecondaryWeapon, "SecondaryWeapon"};
}

// Ties an upgrade button to the getter that reads its level, so the buying loop can treat the
// tracks alike.
struct Track {
  const char* operation;  // the upgrade button's operation
  int (SaveManager::*level)(const WeaponsList&, int) const;
};
constexpr std::array<Track, 4> kTracks{{{"UpgradePower", &SaveManager::GetPowerUpgradeLevel},
                                        {"UpgradeZoom", &SaveManager::GetZoomUpgradeLevel},
                                        {"UpgradeStability", &SaveManager::GetStabilityUpgradeLevel},
                                        {"UpgradeCapacity", &SaveManager::GetCapacityUpgradeLevel}}};

// The price grows with the current level: at a cost of 100, going up from level 1 costs 100 and
// from level 3 costs 300.
int UpgradePrice(const WeaponInfo& rifle, int level) {
  return level * (rifle.buyWith == WeaponBuyWith::Gold ? rifle.weaponGoldUpgradeCost : rifle.weaponCashUpgradeCost);
}

}  // namespace

BasicRoutine<bool> StoreVisit::Run(int visit) {
  const bool opened = co_await hands_.Press(Calling("StoreMenu"));
  if (!opened) co_return false;
  co_await hands_.Settle();
  co_await BuyNextWeapon(SniperRifles(), 0);
  // A rifle only with money the next sniper rifle does not need.
  const WeaponInfo* nextSniperRifle = NextWeaponTheRankAllows(SniperRifles());
  const WeaponInfo* nextRifle = NextWeaponTheRankAllows(Rifles());
  // Both weapons must exist for this to be true, which is what allows the dereference below. With
  // a sniper rifle at 500 and a rifle at 200 in the same currency, the rifle is bought only from a
  // balance of 700 up.
  const bool sameCurrency = nextSniperRifle && nextRifle && nextSniperRifle->buyWith == nextRifle->buyWith;
  co_await BuyNextWeapon(Rifles(), sameCurrency ? nextSniperRifle->weaponCost() : 0);
  co_await BuyUpgrades();
  // With enough cells in stock, one is still tried on every third visit: visits 2, 5, 8 and so on,
  // counted from 0.
  if (Record().radarCells < kRadarCellsWanted || visit % kVisitsBetweenRadarCells == kVisitsBetweenRadarCells - 1) {
    co_await BuyRadarCell();
  }
  // Read after the last purchase, so the line shows what the visit left the player with.
  print_(StoreLine(ReadStoreStanding()));
  co_await hands_.PressIfShown(Calling("Back"), 10);
  co_await hands_.Press(Calling("BackToHome"));
  co_await hands_.Settle();
  co_return true;
}

BasicRoutine<bool> StoreVisit::BuyNextWeapon(WeaponSlot slot, int kept) {
  const WeaponInfo* weapon = NextWeaponTheRankAllows(slot);
  // `kept` comes off the balance before comparing: a balance of 900 with 500 kept leaves 400,
  // which does not pay for a weapon at 450.
  if (!weapon || Balance(weapon->buyWith) - kept < weapon->weaponCost()) co_return false;
  // Fixed before the purchase because both waits below need the same index; once the weapon is
  // selected, "selected + 1" would point to the one after it.
  const int chosen = Record().*slot.selected + 1;
  // The store opens on the list's selected weapon; the next one is one press on.
  const bool shown = co_await hands_.Press(Calling(slot.openOperation));
  if (!shown) co_return false;
  const bool browsed = co_await hands_.Press(Calling("NextWeapon"));
  if (!browsed) co_return false;
  const bool pressed = co_await hands_.Press(Calling("BuyOrSelectWeapon"));
  if (!pressed) co_return false;
  const bool bought =
      co_await hands_.WaitFor([&] { return Save().IsWeaponOwned(*slot.list, chosen); }, kFramesForAStoreAnswer);
  if (!bought) {
    hands_.Log("autoplay: the store did not sell " + weapon->weaponName);
    co_await CloseRefusal();
    co_return false;
  }
  // The same button now reads Select.
  co_await hands_.Press(Calling("BuyOrSelectWeapon"));
  const bool selected =
      co_await hands_.WaitFor([&] { return Record().*slot.selected == chosen; }, kFramesForAStoreAnswer);
  // A weapon that was bought but not selected gives false, though the money is spent. The panel is
  // still closed on the way out.
  if (!selected) hands_.Log("autoplay: " + weapon->weaponName + " was bought but could not be selected");
  co_await hands_.PressIfShown(Calling("Back"), 10);
  co_return selected;
}

Routine StoreVisit::BuyUpgrades() {
  const auto list = GameContent::PrimaryWeapons();
  const int selected = Record().selectedPrimaryWeapon;
  if (!list || selected < 0 || selected >= static_cast<int>(list->weapons.size())) co_return;
  const WeaponInfo& rifle = list->weapons[selected];
  // Money kept for the next rifle once saving for it is under way (half its price is there),
  // when the rank already allows it and it is paid in the same currency.
  const WeaponInfo* next = NextWeaponTheRankAllows(SniperRifles());
  // With the next rifle at 1000 and a balance of 600, twice the balance reaches the price, so the
  // full 1000 is kept and no upgrade is bought. With a balance of 400 saving has not begun, and
  // all of it may go to upgrades.
  const bool saving = next && next->buyWith == rifle.buyWith && 2 * Balance(rifle.buyWith) >= next->weaponCost();
  const int kept = saving ? next->weaponCost() : 0;
  // Level 1 gives the lowest price an upgrade starts from, so the panel is not opened when even
  // that is out of reach.
  if (Balance(rifle.buyWith) - kept < UpgradePrice(rifle, 1)) co_return;
  const bool opened = co_await hands_.Press(Calling("WeaponUpgradeMenu"));
  if (!opened) co_return;
  for (int bought = 0; bought < kMostUpgradesPerVisit; ++bought) {
    // The cheapest track still open (its button shows while the statistic is below its maximum).
    const Track* cheapest = nullptr;
    int price = INT_MAX;
    for (const Track& track : kTracks) {
      // Levels are read again on each round, since every upgrade raises its track's next price. At
      // levels 3, 1, 2 and 2 the second track is chosen; on a tie the earlier track in kTracks
      // stays, because the comparison is strict.
      const int trackPrice = UpgradePrice(rifle, (Save().*track.level)(*list, selected));
      if (trackPrice < price && FindShown(Calling(track.operation))) {
        cheapest = &track;
        price = trackPrice;
      }
    }
    // Ends the loop when no track shows a button, or when the cheapest one would eat into the
    // money kept.
    if (!cheapest || Balance(rifle.buyWith) - kept < price) break;
    // Taken before the press, so that the wait below can tell a real rise in level from a press
    // that changed nothing.
    const int levelBefore = (Save().*cheapest->level)(*list, selected);
    const bool pressed = co_await hands_.Press(Calling(cheapest->operation));
    if (!pressed) break;
    const bool raised = co_await hands_.WaitFor(
        [&] { return (Save().*cheapest->level)(*list, selected) > levelBefore; }, kFramesForAStoreAnswer);
    if (!raised) {
      hands_.Log(std::string("autoplay: ") + cheapest->operation + " did not raise the level");
      co_await CloseRefusal();
      break;
    }
  }
  co_await hands_.PressIfShown(Calling("Back"), 10);
}

Routine StoreVisit::BuyRadarCell() {
  const auto supplies = GameContent::Supplies();
  if (!supplies) co_return;
  int index = 0;
  // Finds the radar cell's place in the list, which is also the number of presses needed to browse
  // to it: index 2 takes two presses of NextSkill.
  while (index < static_cast<int>(supplies->suppliesInfo.size()) &&
         supplies->suppliesInfo[index].supplyType != SupplyType::RadarCells) {
    ++index;
  }
  if (index == static_cast<int>(supplies->suppliesInfo.size())) co_return;
  const SupplyInfo& cell = supplies->suppliesInfo[index];
  // Checked before the panel is opened, so a visit without the money presses nothing here.
  if ((cell.buyWith == BuyWith::Gold ? Record().golds : Record().cash) < cell.purchaseCost) co_return;
  const bool opened = co_await hands_.Press(Calling("SuppliesMenu"));
  if (!opened) co_return;
  // The supplies panel opens on the first supply.
  for (int i = 0; i < index; ++i) {
    const bool browsed = co_await hands_.Press(Calling("NextSkill"));
    if (!browsed) co_return;
  }
  // The sale is confirmed by the count rising above this value, whatever the stock was before.
  const int cellsBefore = Record().radarCells;
  const bool pressed = co_await hands_.Press(Calling("BuySkill"));
  if (!pressed) co_return;
  const bool sold = co_await hands_.WaitFor([&] { return Record().radarCells > cellsBefore; }, kFramesForAStoreAnswer);
  if (!sold) {
    hands_.Log("autoplay: the store did not sell a radar cell");
    co_await CloseRefusal();
  }
  co_await hands_.PressIfShown(Calling("Back"), 10);
}

// The press is conditional because a purchase can fail to show in the record without this dialog
// having come up.
Routine StoreVisit::CloseRefusal() { co_await hands_.PressIfShown(Calling("SetInsufficientMoneyOrGoldDialog"), 10); }
