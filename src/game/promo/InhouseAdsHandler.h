#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "game/promo/MoreAppsDescriptor.h"
#include "platform/http/HttpClient.h"

class Canvas;
class Image;
class InputField;

// The menu's cross-promotion: downloads the descriptor of the maker's other apps, caches it and
// the icons in the data folder (a download replaces the cache only with a higher version), and
// fills the page's picture slots with eligible entries in rotation. Pressing a filled slot opens
// the install prompt, whose confirm control opens the entry's store page.
// Every network wait is a routine's wait on a transfer run off the game thread.
class InhouseAdsHandler : public Component {
 public:
  static constexpr const char* KEY_VERSION = "Version";
  static constexpr const char* KEY_APPLIST = "AppsList";
  static constexpr const char* KEY_IOS = "-iOS";
  static constexpr const char* KEY_ANDROID = "-Android";
  // The game's own address: unreachable (a reserved domain), so a build that is not pointed at a
  // real descriptor shows no page and waits on nothing.
  static constexpr const char* kDefaultDescriptorUrl = "https://promo.ridgelineworks.example/duskridge/more-apps.json";

  std::string configFileUrl = kDefaultDescriptorUrl;
  float downloadTimeoutSeconds = 15.0f;  // a descriptor's whole transfer; an icon's may take twice as long
  bool LogOn = false;
  bool showMainAds = true;
  std::vector<Ref<Image>> mainAds;  // each slot's entity also carries a Button
  bool showBackAds = true;
  std::vector<Ref<Image>> backAds;
  Ref<Entity> page;  // the page the menu's "More Games" shows (ShowPage / HidePage)
  Ref<Entity> emptyNotice;  // the line shown while no slot holds a game
  Ref<Entity> slotsHint;    // the line shown once one does
  Ref<Canvas> CnvInstallApp;
  Ref<InputField> IF_AppName;
  std::string TargetAppBundleId;
  Ref<Image> AppInstalledIndicator;

  // Class-wide for the run of the program, never stored: every copy of the page sees them.
  static bool showAds;
  static bool _updatesChecked;
  // Descriptor addresses that gave no answer at all (no such host, no connection): asked
  // once a run, not again at every visit of the menu.
  static std::set<std::string> silentAddresses;
  // `--promo-url`: replaces every copy's configured address.
  static void SetDescriptorUrlOverride(std::optional<std::string> url);
  // Back to the state of a fresh run (for tests).
  static void ResetRunState();

  static void Reflect(TypeBuilder<InhouseAdsHandler>& t);
  void Start() override;

  // The descriptor and its cache.
  void loadConfig();
  void checkForUpdates();
  Routine DownloadJsonDescriptor();
  Routine updateMoreAppsPage(std::string responseJson);
  Routine WaitForImageToDownload(int id, bool forceReplace);
  BasicRoutine<bool> downloadImage(int index);
  std::optional<MoreAppsDescriptor> parseResponse(const std::string& json);

  // The page and the install prompt.
  Routine updateUI(bool forceReplace);
  void HideAllAdButtons();
  bool ShowAd(Image& targetImage, int adId);
  bool IsAppInstalled(const std::string& bundleID);
  static std::string GetUrl(const std::string& id);
  std::function<void()> getBtnAction(const std::string& id);
  std::function<void()> GetBtnActionShowCanvas(const std::string& id);
  void UiOpenAd();
  void ShowCanvas(Canvas* canvas, bool isOn);
  void CloseInstallPrompt();
  void UiCheckInstalledApps();
  void UiLoadScene(int id);
  void UiUpdateAds();
  void ShowPage();
  void HidePage();

  const std::optional<MoreAppsDescriptor>& currentDescriptor() const { return _currentDesc; }
  const std::string& pressedAppId() const { return appId; }

 private:
  // Each answers false when an entry could not be shown, which ends the fill.
  BasicRoutine<bool> FillMainSlots(bool forceReplace);
  BasicRoutine<bool> FillBackSlots(bool forceReplace);
  std::optional<int> FindEligible(const char* kind, int start);
  bool IsEligible(const AppItem& item, const char* kind);
  void DeleteIcons(int count);
  void ShowEmptyNotice(bool isEmpty);
  BasicRoutine<platform::http::Response> Fetch(std::string url, platform::http::Limits limits);
  void Info(const std::string& line) const;

  std::optional<MoreAppsDescriptor> _currentDesc;
  std::string appId;
  std::unique_ptr<platform::http::HttpClient> http_;
};
