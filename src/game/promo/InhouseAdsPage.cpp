// The page half of InhouseAdsHandler: filling the slots in rotation and the install prompt.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/promo/InhouseAdsHandler.h"
#include "game/promo/Utils.h"
#include "platform/device/InstalledApps.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/PackageId.h"

namespace {

// Each key stores the index at which the next search of its kind begins, so the rotation carries
// on at the following fill.
constexpr const char* kMainAdKey = "MainAdId";
constexpr const char* kBackAdKey = "BackAdId";
constexpr const char* kMainAd = "MainAd";
constexpr const char* kBackAd = "BackAd";
constexpr glm::vec4 kInstalledTint{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kNotInstalledTint{1.0f, 0.0f, 0.0f, 1.0f};

// Next index with wrap-round: of 3 entries, 0 leads to 1, and 2 leads back to 0.
int After(int index, int count) { return index + 1 >= count ? 0 : index + 1; }

}  // namespace

Routine InhouseAdsHandler::updateUI(bool forceReplace) {
  if (!_currentDesc) {
    Log::Error("MoreAppsPage: desciptor is NULL");
    co_return;
  }
  // Awaited rather than started, so showAds and _currentDesc reflect the answer before the slots
  // are filled; a newer descriptor runs its own forced updateUI inside this wait.
  if (!forceReplace && !_updatesChecked) co_await DownloadJsonDescriptor();
  if (!showAds) co_return;
  // Each co_await stands in a statement of its own: GCC 12 miscompiles one inside a condition.
  if (_currentDesc->Version > 0) {
    bool filled = true;
    if (showMainAds) filled = co_await FillMainSlots(forceReplace);
    if (!filled) co_return;
    if (showBackAds) filled = co_await FillBackSlots(forceReplace);
    if (!filled) co_return;
  }
  if (!forceReplace && !_updatesChecked) checkForUpdates();
}

// Puts one entry into all main slots. Finding no eligible entry answers true, so the back slots
// still get their turn; an icon that cannot be shown answers false and ends the whole fill.
BasicRoutine<bool> InhouseAdsHandler::FillMainSlots(bool forceReplace) {
  const std::optional<int> entry = FindEligible(kMainAd, PlayerPrefs::GetInt(kMainAdKey));
  if (!entry) co_return true;
  co_await WaitForImageToDownload(*entry, forceReplace);
  for (const Ref<Image>& slot : mainAds) {
    if (slot && !ShowAd(*slot, *entry)) co_return false;
  }
  // Saved only after the slots took the entry, so a failed icon is tried again next time instead
  // of being passed over.
  PlayerPrefs::SetInt(kMainAdKey, After(*entry, _currentDesc->AppsCount));
  co_return true;
}

// Unlike the main slots, each back slot gets its own search, and saving the index after each one
// moves the next along. With entries 0 and 2 of 3 eligible and 0 saved, the first slot shows 0 and
// saves 1, then the second shows 2 and saves 0. An absent slot still uses up an entry.
BasicRoutine<bool> InhouseAdsHandler::FillBackSlots(bool forceReplace) {
  for (const Ref<Image>& slot : backAds) {
    const std::optional<int> entry = FindEligible(kBackAd, PlayerPrefs::GetInt(kBackAdKey));
    if (!entry) co_return true;
    co_await WaitForImageToDownload(*entry, forceReplace);
    if (slot && !ShowAd(*slot, *entry)) co_return false;
    PlayerPrefs::SetInt(kBackAdKey, After(*entry, _currentDesc->AppsCount));
  }
  co_return true;
}

// From `start` (0 when it is past the end), each entry once, wrapping round.
std::optional<int> InhouseAdsHandler::FindEligible(const char* kind, int start) {
  const int count = static_cast<int>(_currentDesc->Items.size());
  if (start < 0 || start >= count) start = 0;
  for (int step = 0; step < count; ++step) {
    // With 4 entries and start 3 the order is 3, 0, 1, 2; an empty list never gets here, so the
    // remainder is never taken by zero.
    const int index = (start + step) % count;
    if (IsEligible(_currentDesc->Items[index], kind)) return index;
  }
  return std::nullopt;
}

// The installed check comes last, so it runs only for a well-formed id of the right kind that is
// not this game's own.
bool InhouseAdsHandler::IsEligible(const AppItem& item, const char* kind) {
  return item.AdType == kind && item.Id != platform::device::RunningPackageId() &&
         platform::device::IsValidPackageId(item.Id) && !IsAppInstalled(item.Id);
}

void InhouseAdsHandler::HideAllAdButtons() {
  for (const auto* slots : {&mainAds, &backAds}) {
    for (const Ref<Image>& slot : *slots) {
      // Alpha 0 makes the picture invisible without deactivating its entity; ShowAd brings it back
      // with opaque white.
      if (slot) slot->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    }
  }
  ShowEmptyNotice(true);
}

void InhouseAdsHandler::ShowEmptyNotice(bool isEmpty) {
  if (emptyNotice) emptyNotice->SetActive(isEmpty);
  if (slotsHint) slotsHint->SetActive(!isEmpty);
}

bool InhouseAdsHandler::ShowAd(Image& targetImage, int adId) {
  Info("Ad id: " + std::to_string(adId));
  if (!_currentDesc || adId < 0 || adId >= static_cast<int>(_currentDesc->Items.size())) return false;
  // Loaded before the slot is touched, so a missing or unreadable icon leaves the slot as it was.
  auto sprite = MyCustomCode::Utils::GetSprite(adId);
  if (!sprite) {
    Log::Error("MoreAppsPage: no icon to show for entry " + std::to_string(adId));
    return false;
  }
  targetImage.color = glm::vec4(1.0f);
  targetImage.sprite = std::move(sprite);
  ShowEmptyNotice(false);
  if (auto* button = targetImage.entity().Get<Button>()) {
    // The listener carries the id's text, not the index, so a later change of descriptor does not
    // alter which app it names.
    button->onClick.AddListener(GetBtnActionShowCanvas(_currentDesc->Items[adId].Id));
  }
  return true;
}

bool InhouseAdsHandler::IsAppInstalled(const std::string& bundleID) {
  Log::Info(" ********LaunchOtherApp ");
  return platform::device::IsAppInstalled(Engine::Current().dataFolder(), bundleID);
}

std::string InhouseAdsHandler::GetUrl(const std::string& id) { return "market://details?id=" + id; }

std::function<void()> InhouseAdsHandler::getBtnAction(const std::string& id) {
  return [link = GetUrl(id)] {
    const platform::device::LinkOutcome outcome = platform::device::OpenLink(link);
    switch (outcome.status) {
      case platform::device::LinkStatus::Refused: Log::Error("MoreAppsPage: link refused: " + link); break;
      case platform::device::LinkStatus::Failed:
        Log::Error("MoreAppsPage: cannot open " + outcome.address + ": " + outcome.reason);
        break;
      case platform::device::LinkStatus::Recorded: Log::Info("MoreAppsPage: link recorded: " + outcome.address); break;
      case platform::device::LinkStatus::Opened: break;
    }
  };
}

std::function<void()> InhouseAdsHandler::GetBtnActionShowCanvas(const std::string& id) {
  // The press may come after the handler is gone, hence the checked Ref. UiOpenAd reads appId when
  // the prompt is confirmed.
  return [self = Ref<InhouseAdsHandler>(this), id] {
    if (!self) return;
    self->appId = id;
    self->ShowCanvas(self->CnvInstallApp.Get(), true);
  };
}

void InhouseAdsHandler::UiOpenAd() {
  Info("AppLink: " + appId);
  getBtnAction(appId)();
}

void InhouseAdsHandler::ShowCanvas(Canvas* canvas, bool isOn) {
  if (canvas) canvas->SetEnabled(isOn);
}

void InhouseAdsHandler::CloseInstallPrompt() { ShowCanvas(CnvInstallApp.Get(), false); }

// Without an indicator the typed id is still stored, but no installed check is made.
void InhouseAdsHandler::UiCheckInstalledApps() {
  if (!IF_AppName) return;
  TargetAppBundleId = IF_AppName->text;
  if (AppInstalledIndicator) {
    AppInstalledIndicator->color = IsAppInstalled(TargetAppBundleId) ? kInstalledTint : kNotInstalledTint;
  }
}

void InhouseAdsHandler::UiLoadScene(int id) { SceneManager::LoadScene(id); }

void InhouseAdsHandler::UiUpdateAds() {}

void InhouseAdsHandler::ShowPage() {
  if (page) page->SetActive(true);
}

void InhouseAdsHandler::HidePage() {
  if (page) page->SetActive(false);
}
