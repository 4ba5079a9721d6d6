#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Reflection.h"

class Button;
class Image;
class MapsList;
class Sprite;
class Text;
class WeaponsList;
struct WeaponInfo;
struct WeaponUpgrades;
template <class N>
struct UpgradeRule;

// The weapon store and the upgrade panel of the menu: what they show of the weapon on
// show, and which purchase, selection and upgrade rules of the save manager a button
// calls. Held by the store front and configured with it in the scene; every widget
// reference is optional.
struct WeaponsManager {
  // Catalogue.
  std::shared_ptr<WeaponsList> primaryWeaponsList;
  std::shared_ptr<WeaponsList> secondaryWeaponsList;
  std::shared_ptr<MapsList> mapList;

  // Store panel containers.
  Ref<Entity> weaponPanel;
  Ref<Entity> weaponLevelLockPanel;
  Ref<Entity> suppliesPanel;
  Ref<Entity> insufficientMoneyOrGoldDialog;

  // Store picture and currency.
  Ref<Image> weaponImage_store;
  Ref<Image> storeGoldOrCashIcon;
  std::shared_ptr<Sprite> goldSprite;
  std::shared_ptr<Sprite> cashSprite;

  // Store texts.
  Ref<Text> weaponTitleText;
  Ref<Text> weaponRankErrorText;
  Ref<Text> weaponCostText;
  Ref<Text> buyOrSelectText;
  Ref<Text> minPowerText, maxPowerText, actualPowerText;
  Ref<Text> minZoomText, maxZoomText, actualZoomText;
  Ref<Text> minStabilityText, maxStabilityText, actualStabilityText;
  Ref<Text> minCapacityText, maxCapacityText, actualCapacityText;
  Ref<Text> reloadTimeText, fireRateText, criticalHitText;

  // Store buttons.
  Ref<Button> buyOrSelectButton;
  Ref<Button> nextButton;
  Ref<Button> previousButton;

  // Upgrade panel.
  Ref<Image> weaponImage_UpgradePanel;
  Ref<Text> weaponUpgradeTitleText;
  Ref<Text> weaponUpgradeActualPowerText, weaponUpgradeActualZoomText;
  Ref<Text> weaponUpgradeActualStabilityText, weaponUpgradeActualCapacityText;
  Ref<Text> powerUpgradeCostText, zoomUpgradeCostText, stabilityUpgradeCostText, capacityUpgradeCostText;
  Ref<Image> powerUpgradeGoldOrCashIcon, zoomUpgradeGoldOrCashIcon;
  Ref<Image> stabilityUpgradeGoldOrCashIcon, capacityUpgradeGoldOrCashIcon;
  Ref<Button> nextUpgradeWeaponButton, previousUpgradeWeaponButton;
  Ref<Button> powerUpgradeButton, zoomUpgradeButton, stabilityUpgradeButton, capacityUpgradeButton;

  // State.
  int32_t selectedWeapon = 0;
  int32_t currentWeapon = 0;
  std::shared_ptr<WeaponsList> selectedWeaponList;
  int32_t currentPowerUpgradeLevel = 1;
  int32_t currentZoomUpgradeLevel = 1;
  int32_t currentStabilityUpgradeLevel = 1;
  int32_t currentCapacityUpgradeLevel = 1;

  static void Reflect(TypeBuilder<WeaponsManager>& t);

  // The weapon store.
  void PrimaryWeapon();
  void SecondaryWeapon();
  void NextWeapon();
  void PreviousWeapon();
  void BuyOrSelectWeapon();
  void WeaponPanelState(bool isShow);
  void SetInsufficientDialog(bool isShow);
  void BuyOrSelectButtonState();

  // The upgrade panel.
  void InitWeaponUpgrades();
  void NextUpgradeWeapon();
  void PreviousUpgradeWeapon();
  void UpgradePower();
  void UpgradeZoom();
  void UpgradeStability();
  void UpgradeCapacity();

  // Whether the weapon on show falls short of what the current level of the selected map asks.
  bool IsPowerUpgradeRequired();
  bool IsZoomUpgradeRequired();
  bool IsStabilityUpgradeRequired();
  bool IsCapacityUpgradeRequired();
  bool IsPowerUpgrade(const MapsList& maps, int currentMap, int currentLevel, const WeaponsList& weaponList,
                      int selectedUpgradeWeapon);
  bool IsZoomUpgrade(const MapsList& maps, int currentMap, int currentLevel, const WeaponsList& weaponList,
                     int selectedUpgradeWeapon);
  bool IsStabilityUpgrade(const MapsList& maps, int currentMap, int currentLevel, const WeaponsList& weaponList,
                          int selectedUpgradeWeapon);
  bool IsCapacityUpgrade(const MapsList& maps, int currentMap, int currentLevel, const WeaponsList& weaponList,
                         int selectedUpgradeWeapon);

 private:
  // The record's selection for `list`, put back to weapon 0 (and logged) when outside it.
  static int32_t SelectionInList(const WeaponsList& list, int32_t& storedSelection);
  void OpenStore(const std::shared_ptr<WeaponsList>& list, int32_t& storedSelection);
  void InitWeapons(const WeaponsList& weapon, int current);
  void WeaponInfo(const WeaponsList& weapons, int current);
  void SetRankErrorText();
  void CheckWeaponLockLevel(const WeaponsList& weaponList, int current);
  void NextButtonState();
  void PreviousButtonState();
  void SetStoreCashOrGoldIcon(const WeaponsList& weaponList, int selectedOne);
  void ShowStoreWeaponObject(const std::shared_ptr<Sprite>& currentWeaponSprite);
  void ShowUpgradeWeaponObject(const std::shared_ptr<Sprite>& currentWeaponSprite);
  void ShowBrowsedWeapon();

  void ShowUpgradeWeapon(const std::shared_ptr<WeaponsList>& list, int32_t& storedSelection);
  void SetWeaponUpgradeInfo(const WeaponsList& weaponList, int current);
  void GrabeUpgradeLevel(const WeaponsList& sl);
  void SetUpgradeCostText(const Ref<Text>& text, int upgradeLevel);
  void SetUpgradeCostTexts();
  void UpgradeButtonStatus();
  void SetUpgradeCashOrGoldIcon(const WeaponsList& weaponList, int selectedOne);
  void RefreshStatistics();
  template <class N>
  void Upgrade(const UpgradeRule<N>& rule, const Ref<Text>& costText);
  // The requirement of the level when it concerns `weaponList`'s slot; null otherwise.
  static const WeaponUpgrades* LevelRequirement(const MapsList& maps, int currentMap, int currentLevel,
                                                const WeaponsList& weaponList);

  // The weapon on show, or null when the list on show is unset or empty.
  const ::WeaponInfo* WeaponOnShow() const;
  const std::shared_ptr<Sprite>& CurrencySprite(const ::WeaponInfo& weapon) const;
};
