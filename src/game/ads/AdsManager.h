#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Ref.h"
#include "game/ads/AdEnums.h"
#include "game/ads/ClassAdmob.h"
#include "game/ads/ClassCorvad.h"
#include "platform/admob/MobileAds.h"
#include "platform/corvad/CorvadAds.h"

using AdNetworkList = std::vector<AdNetworks>;

// The game's one advertising facade, kept across scene loads: it starts the configured
// networks once per run, shows, hides, moves and destroys the banner (telling the panels
// that make room for it), shows interstitials, splash interstitials and rewarded videos
// from the first network in a preference list that has one ready, keeps the AdMob ads
// loaded, and reports a rewarded video's outcome to the current reward receiver. Scene
// components (`AdHandler`, `AffectedByBanner`) call it; no other game code does.
class AdsManager : public Component {
 public:
  using BannerListener = std::function<void(BannerPositions, bool)>;
  using RewardReceiver = std::function<void(AdShowResult)>;
  using Operation = void (AdsManager::*)();

  static constexpr const char* kTemplatePath = "prefabs/ads/AdsManager.json";
  static constexpr const char* kHolderName = "AdsManagerHolder";

  AdNetworkList IncludedAdNetworks;
  ClassAdmob ClsAdmob;
  ClassCorvad ClsCorvad;
  bool isRewardedAdFinished = false;
  BannerTypes bannerType = BannerTypes::None;
  BannerPositions bannerPosition = BannerPositions::None;
  admob::AdPosition admobBannerPosition = admob::AdPosition::Top;
  Operation delegateShowBanner = nullptr;
  Operation delegateShowInterstitial = nullptr;
  Operation delegateShowInterstitialSplash = nullptr;
  Operation delegateShowRewarded = nullptr;
  std::shared_ptr<admob::BannerView> admobBannerView;
  std::shared_ptr<admob::InterstitialAd> admobInterstitial;
  std::shared_ptr<admob::InterstitialAd> admobInterstitialSplash;
  std::shared_ptr<admob::RewardedAd> admobRewardedAd;

  static void Reflect(TypeBuilder<AdsManager>& t);

  // The manager, made from its template on first use; none while the game quits.
  static AdsManager* Instance();
  // The manager if one exists, without making one.
  static AdsManager* Existing();

  void Awake() override;
  void Start() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  void FncInitializeAdNetworks();
  void FncGetAdIdsFromProductInfo();

  void FncShowBanner(const AdNetworkList& ads, BannerTypes type, BannerPositions position);
  void FncRequestBanner(const AdNetworkList& ads);
  void FncHideBanner();
  void FncDestroyBanner();
  BannerPositions GetBannerPosition() const { return bannerPosition; }
  int AddBannerListener(BannerListener listener);
  void RemoveBannerListener(int id);

  void FncShowInterstitial(const AdNetworkList& ads);
  void FncShowInterstitialSplash(const AdNetworkList& ads);
  void FncShowRewarded(const AdNetworkList& ads);
  bool FncCheckRewardedAvailable(const AdNetworkList& ads);
  void ShowCorvadAd(const std::string& zone);
  void ShowRewardedAd();

  // Makes `receiver` (owned by `owner`, which must still exist to be told) the one that
  // hears rewarded outcomes, replacing any earlier one.
  void SetRewardReceiver(Component& owner, RewardReceiver receiver);
  void CorvadAdCallbackHandleShowResult(AdShowResult result);

 private:
  void StartIfAskedEarly();
  const AdNetworkList& OrDefault(const AdNetworkList& ads) const;
  bool Started(AdNetworks network) const;
  void AttachToHolder();
  void TellBannerListeners(bool bannerOn);
  void GiveReward(AdShowResult result);

  void RequestAdmobBanner();
  void RequestAdmobInterstitial();
  void RequestAdmobInterstitialSplash();
  void CreateAndLoadAdmobRewardedAd();
  std::shared_ptr<admob::InterstitialAd> CreateInterstitial(const std::string& unitId, Operation onClosed);

  void ShowAdmobInterstitial();
  void ShowAdmobInterstitialSplash();
  void ShowAdmobRewardedAd();
  void ShowCorvadInterstitial();
  void ShowCorvadRewarded();

  std::vector<std::pair<int, BannerListener>> DelBannerAffectedPanels;
  int nextBannerListener_ = 1;
  Ref<Component> rewardOwner_;
  RewardReceiver DelRewardPlayer;
  AdNetworkList startedNetworks_;
};
