/*
 * Runs the game's ads through one manager component held in an engine singleton slot. Awake claims
 * the slot and settles the manager under a holder that outlives scene loads; then the networks are
 * started, by Start or by an earlier show request. AdMob ads are requested ahead of time and
 * replaced when they close, while the show methods walk a preference list, store the chosen
 * operation in a member pointer and call it. Ad callbacks come back through weak references to
 * update the shared AdRuntime tally, the banner listeners and the reward receiver.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>

#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "game/ads/ProductInfo.h"
#include "game/ads/AdRuntime.h"
#include "game/ads/AdScreenPresenter.h"

namespace {

Ref<Component>& Slot() { return Engine::Current().SingletonSlot<AdsManager>(); }

// None keeps the current position. Other values shift down by one, so BannerPositions must list
// the places in AdPosition's order, one number higher: 3 becomes AdPosition 2.
admob::AdPosition AdmobPosition(BannerPositions position, admob::AdPosition current) {
  if (position == BannerPositions::None) return current;
  return static_cast<admob::AdPosition>(static_cast<int>(position) - 1);
}

// None and Adaptive both break out of the switch to the adaptive size, which takes the width
// divided by the density: 1080 at density 3 asks for 360.
admob::AdSize AdmobSize(BannerTypes type) {
  switch (type) {
    case BannerTypes::Smart: return admob::AdSize::SmartBanner();
    case BannerTypes::Simple: return admob::AdSize::Banner();
    case BannerTypes::None:
    case BannerTypes::Adaptive: break;
  }
  const auto& screen = AdRuntime::Current().screen();
  return admob::AdSize::AnchoredAdaptive(screen.width() / screen.density());
}

admob::AdRequest EmptyRequest() { return admob::AdRequest::Builder().Build(); }

}  // namespace

void AdsManager::Reflect(TypeBuilder<AdsManager>& t) {
  t.Field("IncludedAdNetworks", &AdsManager::IncludedAdNetworks)
      .Field("ClsAdmob", &AdsManager::ClsAdmob)
      .Field("ClsCorvad", &AdsManager::ClsCorvad);
}

AdsManager* AdsManager::Existing() { return static_cast<AdsManager*>(Slot().Get()); }

// Neither way of making the manager stores it here: Awake fills the slot. An empty slot after the
// template was tried, whether it failed to load or held no enabled manager, leads to a bare
// manager with default fields. The result is null when the game is quitting and no manager exists.
AdsManager* AdsManager::Instance() {
  if (!Slot() && !AdRuntime::Current().isApplicationQuitting) {
    try {
      Instantiate(*Assets::Load<Prefab>(kTemplatePath));
    } catch (const ContentError& e) {
      Log::Error(std::string("The ads manager's template cannot be used: ") + e.what());
    }
    if (!Slot()) CreateEntity("AdsManager")->Add<AdsManager>();
  }
  return Existing();
}

void AdsManager::Awake() {
  if (!enabled()) return;
  // Only the manager that claims the slot makes the ad screen, so a second manager adds no second
  // canvas.
  if (!Slot()) {
    Slot().Reset(this);
    CreateEntity(AdScreenPresenter::kEntityName, &entity())->Add<AdScreenPresenter>();
  }
  // Once the networks have been started, a newly woken manager is not moved under the holder.
  if (AdRuntime::Current().isInitialized) return;
  AttachToHolder();
  Entity* holder = entity().parent();
  // There is no holder when the game is quitting, because AttachToHolder then returns before
  // finding or making one.
  if (!holder) {
    DontDestroyOnLoad(&entity());
    return;
  }
  DontDestroyOnLoad(holder);
  // The holder keeps its first child; a second one, such as another manager attached before the
  // networks started, is destroyed.
  if (holder->children().size() > 1) Destroy(holder->children()[1]);
}

void AdsManager::AttachToHolder() {
  if (AdRuntime::Current().isApplicationQuitting) return;
  Entity* holder = FindEntity(kHolderName);
  if (!holder) holder = CreateEntity(kHolderName);
  entity().SetParent(holder, true);
  Log::Info(std::string("Parent is ") + kHolderName);
}

void AdsManager::Start() { FncInitializeAdNetworks(); }

void AdsManager::OnApplicationQuit() { AdRuntime::Current().isApplicationQuitting = true; }

void AdsManager::OnDestroy() {
  // A duplicate being destroyed must not empty the slot that the live manager holds.
  if (Slot().Get() == this) Slot().Reset();
  if (admobBannerView) admobBannerView->Destroy();
}

// The app ids are handed to the networks once, in FncInitializeAdNetworks, so a call after that
// can only affect the unit ids of later ad requests. Corvad's rewarded zone is left as it was.
void AdsManager::FncGetAdIdsFromProductInfo() {
  const AdAccountIds& ids = AdRuntime::Current().accountIds;
  ClsAdmob.AppId = ids.AdmobAppId;
  ClsAdmob.BannerId = ids.AdmobBannerId;
  ClsAdmob.InterstitialId = ids.AdmobInterstitialId;
  ClsAdmob.InterstitialSplashId = ids.AdmobInterstitialSplashId;
  ClsAdmob.RewardedVideoId = ids.AdmobRewardedVideoId;
  ClsCorvad.AppId = ids.CorvadAppId;
}

void AdsManager::FncInitializeAdNetworks() {
  AdRuntime& runtime = AdRuntime::Current();
  if (runtime.isInitialized) return;
  // Set before the check for ads being off, so that case also counts as the one start of the run.
  // startedNetworks_ then stays empty, and each later show request finds no usable network.
  runtime.isInitialized = true;
  if (runtime.adsOff()) {
    Log::Info("Ads are off: no ad network is started");
    return;
  }
  for (AdNetworks network : IncludedAdNetworks) {
    // A network listed twice is started once.
    if (Started(network)) continue;
    if (network == AdNetworks::Admob) {
      // Must come before Initialize and the three requests, which read the ids from ClsAdmob.
      ClsAdmob.ApplyTestIds();
      runtime.admob().Initialize(ClsAdmob.AppId);
      startedNetworks_.push_back(network);
      RequestAdmobInterstitial();
      RequestAdmobInterstitialSplash();
      CreateAndLoadAdmobRewardedAd();
    } else if (network == AdNetworks::Corvad) {
      ClsCorvad.ApplyTestIds();
      runtime.corvad().Initialize(ClsCorvad.AppId, ClsCorvad.IsTest);
      startedNetworks_.push_back(network);
    }
  }
}

// A trigger that wakes before the manager's first frame (earlier in the same scene load)
// must not find the networks unstarted; starting stays once per run.
void AdsManager::StartIfAskedEarly() {
  if (!AdRuntime::Current().isInitialized) FncInitializeAdNetworks();
}

// An empty list means the configured networks in their configured order. The result is a reference
// to one of the two lists, so it must not outlive the argument.
const AdNetworkList& AdsManager::OrDefault(const AdNetworkList& ads) const {
  return ads.empty() ? IncludedAdNetworks : ads;
}

bool AdsManager::Started(AdNetworks network) const {
  return std::find(startedNetworks_.begin(), startedNetworks_.end(), network) != startedNetworks_.end();
}

// ---- Banners

void AdsManager::FncShowBanner(const AdNetworkList& ads, BannerTypes type, BannerPositions position) {
  StartIfAskedEarly();
  // A new banner is requested when no network has been chosen yet or the type changes, since the
  // size is fixed when the view is created. Otherwise the existing view is shown again and moved
  // without another load.
  if (delegateShowBanner == nullptr || type != bannerType) {
    bannerType = type;
    bannerPosition = position;
    admobBannerPosition = AdmobPosition(position, admobBannerPosition);
    FncRequestBanner(ads);
    return;
  }
  bannerPosition = position;
  admobBannerPosition = AdmobPosition(position, admobBannerPosition);
  if (delegateShowBanner == &AdsManager::RequestAdmobBanner && admobBannerView) {
    admobBannerView->Show();
    admobBannerView->SetPosition(admobBannerPosition);
    TellBannerListeners(true);
  }
}

void AdsManager::FncRequestBanner(const AdNetworkList& ads) {
  // Only AdMob serves banners here, so Corvad entries are passed over. If nothing matches, an
  // operation chosen earlier stays set and is run again.
  for (AdNetworks network : OrDefault(ads)) {
    if (network == AdNetworks::Admob && Started(AdNetworks::Admob)) {
      delegateShowBanner = &AdsManager::RequestAdmobBanner;
      break;
    }
  }
  if (delegateShowBanner) (this->*delegateShowBanner)();
}

// Reads bannerType and admobBannerPosition, so callers set both first. The earlier view is
// destroyed because the manager keeps one banner at a time.
void AdsManager::RequestAdmobBanner() {
  if (admobBannerView) admobBannerView->Destroy();
  admobBannerView = AdRuntime::Current().admob().CreateBannerView(ClsAdmob.BannerId, AdmobSize(bannerType),
                                                                   admobBannerPosition);
  admob::BannerView& view = *admobBannerView;
  // The view's callbacks may arrive after the manager is gone; Get then gives null and they
  // return.
  Ref<AdsManager> self(this);
  // The view is captured by plain reference because it holds this callback itself; a shared
  // pointer here would form a cycle that keeps the view alive.
  view.OnAdLoaded = [self, &view] {
    auto* manager = self.Get();
    if (!manager) return;
    Log::Info("HandleAdLoaded event received");
    Log::Info("Ad Height: " + std::to_string(static_cast<int>(view.GetHeightInPixels())) +
              ", width: " + std::to_string(static_cast<int>(view.GetWidthInPixels())));
    manager->TellBannerListeners(true);
  };
  view.OnAdFailedToLoad = [self](const std::string& message) {
    auto* manager = self.Get();
    if (!manager) return;
    Log::Info("HandleFailedToReceiveAd event received with message: " + message);
    // A banner that failed to load takes no room, so the panels are told to move back.
    manager->TellBannerListeners(false);
  };
  view.OnAdOpening = [] { Log::Info("HandleAdOpened event received"); };
  view.OnAdClosed = [self] {
    auto* manager = self.Get();
    if (!manager) return;
    Log::Info("HandleAdClosed event received");
    manager->TellBannerListeners(false);
  };
  view.OnAdLeavingApplication = [] { Log::Info("HandleAdLeftApplication event received"); };
  // Loading starts after the handlers are set, so even an immediate result reaches them.
  view.LoadAd(EmptyRequest());
}

// Keeps the view and the chosen operation, so FncShowBanner with the same type can bring the
// banner back without loading it again.
void AdsManager::FncHideBanner() {
  if (delegateShowBanner != &AdsManager::RequestAdmobBanner) return;
  if (admobBannerView) admobBannerView->Hide();
  TellBannerListeners(false);
}

void AdsManager::FncDestroyBanner() {
  if (delegateShowBanner != &AdsManager::RequestAdmobBanner) return;
  // Clearing the operation makes the next FncShowBanner request a new banner even when the type is
  // unchanged.
  delegateShowBanner = nullptr;
  if (admobBannerView) admobBannerView->Destroy();
  admobBannerView.reset();
  TellBannerListeners(false);
}

// Ids count up from 1 and are not reused, which leaves 0 free to mean no listener. The listener
// must not be empty, as calling an empty std::function throws.
int AdsManager::AddBannerListener(BannerListener listener) {
  DelBannerAffectedPanels.emplace_back(nextBannerListener_, std::move(listener));
  return nextBannerListener_++;
}

void AdsManager::RemoveBannerListener(int id) {
  std::erase_if(DelBannerAffectedPanels, [id](const auto& entry) { return entry.first == id; });
}

// Because the loop runs over a copy, a listener removed during a round is still called in that
// round, and one added is first called in the next.
void AdsManager::TellBannerListeners(bool bannerOn) {
  const auto listeners = DelBannerAffectedPanels;  // a listener may add or remove listeners
  for (const auto& [id, listener] : listeners) listener(bannerPosition, bannerOn);
}

// ---- Loading the full-screen ads

std::shared_ptr<admob::InterstitialAd> AdsManager::CreateInterstitial(const std::string& unitId, Operation onClosed) {
  // onClosed is the request method that made the ad, so closing one interstitial loads its
  // successor.
  auto ad = AdRuntime::Current().admob().CreateInterstitialAd(unitId);
  Ref<AdsManager> self(this);
  ad->OnAdLoaded = [] { Log::Info("HandleInterstitialLoaded event received"); };
  ad->OnAdFailedToLoad = [](const std::string& message) {
    Log::Info("HandleInterstitialFailedToLoad event received with message: " + message);
  };
  // The opening and closing handlers are separate closures, so they share this flag through a
  // shared pointer.
  auto opened = std::make_shared<bool>(false);
  ad->OnAdOpening = [opened] {
    *opened = true;
    Log::Info("HandleInterstitialOpened event received");
  };
  ad->OnAdClosed = [self, onClosed, opened] {
    Log::Info("HandleInterstitialClosed event received");
    if (!*opened) ++AdRuntime::Current().tally.failed;  // closed without ever showing: it failed to play
    if (auto* manager = self.Get()) (manager->*onClosed)();
  };
  ad->OnAdLeavingApplication = [] { Log::Info("HandleInterstitialLeftApplication event received"); };
  ad->LoadAd(EmptyRequest());
  return ad;
}

// Serves as both the first request and the close handler: the used ad is destroyed and a new one
// starts loading in its place.
void AdsManager::RequestAdmobInterstitial() {
  if (admobInterstitial) admobInterstitial->Destroy();
  admobInterstitial = CreateInterstitial(ClsAdmob.InterstitialId, &AdsManager::RequestAdmobInterstitial);
}

// The splash ad has its own unit and object, so showing one kind does not use up the other.
void AdsManager::RequestAdmobInterstitialSplash() {
  if (admobInterstitialSplash) admobInterstitialSplash->Destroy();
  admobInterstitialSplash =
      CreateInterstitial(ClsAdmob.InterstitialSplashId, &AdsManager::RequestAdmobInterstitialSplash);
}

void AdsManager::CreateAndLoadAdmobRewardedAd() {
  auto ad = AdRuntime::Current().admob().CreateRewardedAd(ClsAdmob.RewardedVideoId);
  Ref<AdsManager> self(this);
  auto manager = [self] { return self.Get(); };
  ad->OnAdLoaded = [] { Log::Info("HandleRewardedAdLoaded event received"); };
  ad->OnAdFailedToLoad = [manager](const std::string& message) {
    Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
    AdsManager* m = manager();
    // The flag is true from the moment a reward is earned until its ad has closed. A replacement
    // that fails to load right away, inside the close handler, is therefore not reported as Failed
    // on top of Finished.
    if (m && !m->isRewardedAdFinished) m->GiveReward(AdShowResult::Failed);
  };
  ad->OnAdOpening = [] { Log::Info("HandleRewardedAdOpening event received"); };
  ad->OnAdFailedToShow = [](const std::string& message) {
    Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
    ++AdRuntime::Current().tally.failed;
  };
  ad->OnUserEarnedReward = [manager](double amount, const std::string& type) {
    Log::Info("HandleRewardedAdRewarded event received for " + std::to_string(static_cast<int>(amount)) + " " + type);
    AdsManager* m = manager();
    if (!m) return;
    // Tells the close handler that this ad was watched to its reward, so that closing it does not
    // count as a skip.
    m->isRewardedAdFinished = true;
    ++AdRuntime::Current().tally.rewarded;
    m->GiveReward(AdShowResult::Finished);
  };
  ad->OnAdClosed = [manager] {
    Log::Info("HandleRewardedAdClosed event received");
    AdsManager* m = manager();
    if (!m) return;
    m->CreateAndLoadAdmobRewardedAd();
    // An ad closed before its reward adds one to skipped and reports Skipped. After an earned
    // reward, closing reports nothing more and only clears the flag for the next ad.
    if (!m->isRewardedAdFinished) {
      ++AdRuntime::Current().tally.skipped;
      m->GiveReward(AdShowResult::Skipped);
    }
    m->isRewardedAdFinished = false;
  };
  ad->LoadAd(EmptyRequest());
  admobRewardedAd = std::move(ad);
}

// ---- Choosing and showing

void AdsManager::FncShowInterstitial(const AdNetworkList& ads) {
  StartIfAskedEarly();
  // Cleared first so that a choice from an earlier call cannot run again when nothing is ready
  // now.
  delegateShowInterstitial = nullptr;
  for (AdNetworks network : OrDefault(ads)) {
    // The list order is the preference. With Corvad before AdMob and only AdMob loaded, Corvad is
    // passed over and the AdMob ad is shown.
    if (network == AdNetworks::Admob && Started(network) && admobInterstitial && admobInterstitial->IsLoaded()) {
      delegateShowInterstitial = &AdsManager::ShowAdmobInterstitial;
      Log::Info("delegateShowInterstitial = ShowAdmobInterstitial");
      break;
    }
    if (network == AdNetworks::Corvad && Started(network) && AdRuntime::Current().corvad().IsReady()) {
      delegateShowInterstitial = &AdsManager::ShowCorvadInterstitial;
      Log::Info("delegateShowInterstitial = ShowCorvadInterstitial");
      break;
    }
    Log::Info("delegateShowInterstitial = null");
  }
  if (delegateShowInterstitial) (this->*delegateShowInterstitial)();
}

void AdsManager::FncShowInterstitialSplash(const AdNetworkList& ads) {
  StartIfAskedEarly();
  delegateShowInterstitialSplash = nullptr;
  for (AdNetworks network : OrDefault(ads)) {
    if (network == AdNetworks::Admob && Started(network) && admobInterstitialSplash &&
        admobInterstitialSplash->IsLoaded()) {
      delegateShowInterstitialSplash = &AdsManager::ShowAdmobInterstitialSplash;
      Log::Info("delegateShowInterstitialSplash = ShowAdmobInterstitialSplash");
      break;
    }
    if (network == AdNetworks::Corvad && Started(network) && AdRuntime::Current().corvad().IsReady()) {
      // Corvad uses the same default placement for splash and ordinary interstitials; only AdMob
      // has a separate splash ad.
      delegateShowInterstitialSplash = &AdsManager::ShowCorvadInterstitial;
      Log::Info("delegateShowInterstitialSplash = ShowCorvadInterstitial");
      break;
    }
    Log::Info("delegateShowInterstitialSplash = null");
  }
  if (delegateShowInterstitialSplash) (this->*delegateShowInterstitialSplash)();
}

void AdsManager::FncShowRewarded(const AdNetworkList& ads) {
  StartIfAskedEarly();
  delegateShowRewarded = nullptr;
  for (AdNetworks network : OrDefault(ads)) {
    if (network == AdNetworks::Admob && Started(network) && admobRewardedAd && admobRewardedAd->IsLoaded()) {
      delegateShowRewarded = &AdsManager::ShowAdmobRewardedAd;
      Log::Info("delegateShowRewarded = ShowAdmobRewardedAd");
      break;
    }
    if (network == AdNetworks::Corvad && Started(network) && AdRuntime::Current().corvad().IsReady(ClsCorvad.RewardedZone)) {
      delegateShowRewarded = &AdsManager::ShowCorvadRewarded;
      Log::Info("delegateShowRewarded = ShowCorvadRewarded");
      break;
    }
  }
  // With no rewarded ad ready nothing is shown and the receiver hears nothing;
  // FncCheckRewardedAvailable lets a caller find out beforehand.
  if (delegateShowRewarded) (this->*delegateShowRewarded)();
}

// Applies the same readiness tests as FncShowRewarded, so the two must change together. It shows
// nothing, but may start the networks.
bool AdsManager::FncCheckRewardedAvailable(const AdNetworkList& ads) {
  StartIfAskedEarly();
  for (AdNetworks network : OrDefault(ads)) {
    if (network == AdNetworks::Admob && Started(network) && admobRewardedAd && admobRewardedAd->IsLoaded()) return true;
    if (network == AdNetworks::Corvad && Started(network) && AdRuntime::Current().corvad().IsReady(ClsCorvad.RewardedZone))
      return true;
  }
  return false;
}

void AdsManager::ShowAdmobInterstitial() {
  if (admobInterstitial && admobInterstitial->IsLoaded()) admobInterstitial->Show();
  else Log::Info("Interstitial is not ready yet.");
}

void AdsManager::ShowAdmobInterstitialSplash() {
  if (admobInterstitialSplash && admobInterstitialSplash->IsLoaded()) admobInterstitialSplash->Show();
  else Log::Info("Interstitial Splash is not ready yet.");
}

void AdsManager::ShowAdmobRewardedAd() {
  if (admobRewardedAd && admobRewardedAd->IsLoaded()) admobRewardedAd->Show();
  else Log::Info("Reward based video ad is not ready yet");
}

// Shows without a result callback, so these ads change neither the tally nor the reward receiver.
void AdsManager::ShowCorvadInterstitial() {
  corvad::CorvadAds& corvad = AdRuntime::Current().corvad();
  if (corvad.IsReady()) {
    corvad.Show();
    Log::Info("Show Corvad Interstitial");
  } else {
    Log::Info("Corvad Interstitial not loaded");
  }
}

void AdsManager::ShowCorvadRewarded() { ShowCorvadAd(ClsCorvad.RewardedZone); }

void AdsManager::ShowCorvadAd(const std::string& zone) {
  corvad::CorvadAds& corvad = AdRuntime::Current().corvad();
  // Checked again here because ShowRewardedAd arrives without going through the network choice.
  if (!Started(AdNetworks::Corvad) || !corvad.IsReady(zone)) return;
  Ref<AdsManager> self(this);
  corvad.Show(zone, [self](corvad::ShowResult result) {
    // The cast carries the number over unchanged, so corvad::ShowResult and AdShowResult must
    // number their outcomes alike.
    if (auto* manager = self.Get())
      manager->CorvadAdCallbackHandleShowResult(static_cast<AdShowResult>(result));
  });
}

// Takes the zone from ProductInfo instead of ClsCorvad and does not start the networks, so it does
// nothing until Corvad is running.
void AdsManager::ShowRewardedAd() { ShowCorvadAd(std::string(ProductInfo::CorvadRewardedZone)); }

// ---- Outcomes

void AdsManager::SetRewardReceiver(Component& owner, RewardReceiver receiver) {
  rewardOwner_ = Ref<Component>(&owner);
  DelRewardPlayer = std::move(receiver);
}

void AdsManager::GiveReward(AdShowResult result) {
  // An outcome is dropped when the owner no longer exists or no receiver was set.
  if (rewardOwner_ && DelRewardPlayer) DelRewardPlayer(result);
}

void AdsManager::CorvadAdCallbackHandleShowResult(AdShowResult result) {
  AdTally& tally = AdRuntime::Current().tally;
  // The tally is updated before GiveReward, so a receiver that reads it sees this outcome counted.
  if (result == AdShowResult::Finished) ++tally.rewarded;
  if (result == AdShowResult::Skipped) ++tally.skipped;
  if (result == AdShowResult::Failed) ++tally.failed;
  GiveReward(result);
  switch (result) {
    case AdShowResult::Failed: Log::Error("The ad failed to be shown."); break;
    case AdShowResult::Skipped: Log::Info("The ad was skipped before reaching the end."); break;
    case AdShowResult::Finished: Log::Info("The ad was successfully shown."); break;
  }
}
