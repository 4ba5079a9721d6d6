#pragma once

#include <string>

#include "engine/core/Reflection.h"
#include "game/economy/store/StatisticBar.h"

class StoreManager;
class Text;

// Marks an upgrade track whose value falls short of what the current level of the selected
// map asks of the weapon on show. It asks the weapons manager again only when the track's
// value text, the weapon on show or the selected map changed.
class UpgradeAdvice : public Component {
 public:
  Ref<StoreManager> storeManager;
  WeaponStatistic statistic = WeaponStatistic::Power;
  Ref<Text> actualText;
  Ref<Entity> mark;

  static void Reflect(TypeBuilder<UpgradeAdvice>& t);
  void Update() override;

 private:
  bool Required() const;

  std::string shownValue_;
  const void* shownList_ = nullptr;
  int shownWeapon_ = -1;
  int shownMap_ = -1;
};
