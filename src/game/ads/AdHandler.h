#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneEvent.h"
#include "game/ads/AdEnums.h"
#include "game/ads/AdsManager.h"

// An ad trigger placed on a button or panel: at its moment (a click, the entity shown,
// the entity hidden), possibly after a delay of game time, it runs its listeners and asks
// the ads manager for a banner action, an interstitial, a splash or a rewarded video.
// With reward listeners it becomes the manager's reward receiver and runs them when a
// rewarded video finishes: that is how a video pays. A watch-video button shows only
// while a video is ready at the moment it is shown.
class AdHandler : public Component {
 public:
  enum class ActionTypes : int32_t { None = 0, Click = 1, Enabled = 2, Disabled = 3 };

  AdNetworkList IncludedAdNetworks;
  AdTypes AdType = AdTypes::None;
  BannerActions BannerAction = BannerActions::Show;
  BannerTypes BannerType = BannerTypes::Adaptive;
  BannerPositions BannerPosition = BannerPositions::Top;
  ActionTypes ActionType = ActionTypes::Click;
  float ActionDelay = 0;
  SceneEvent EventFunctions;
  SceneEvent RewardEventCallbackFunctions;

  static void Reflect(TypeBuilder<AdHandler>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& event) override;

  void RewardCallbackHandler(AdShowResult result);

 private:
  void PerformAction();
  Routine ActAfterDelay();
  void Act();
};

template <>
struct EnumNames<AdHandler::ActionTypes> {
  static constexpr std::array<std::pair<AdHandler::ActionTypes, const char*>, 4> names{
      {{AdHandler::ActionTypes::None, "None"},
       {AdHandler::ActionTypes::Click, "Click"},
       {AdHandler::ActionTypes::Enabled, "Enabled"},
       {AdHandler::ActionTypes::Disabled, "Disabled"}}};
};
