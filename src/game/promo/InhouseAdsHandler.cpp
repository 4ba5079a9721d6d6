/*
 * Gets the promotion's descriptor from the cached file or the network and stores a newer one in
 * the data folder. Start reaches updateUI in two ways: with a cached file it loads that and runs
 * updateUI, which may ask the network itself; without one, checkForUpdates starts a download that
 * ends in updateUI. A download passes through DownloadJsonDescriptor, updateMoreAppsPage and
 * parseResponse, while icons are fetched one at a time as the fill asks for them. Waits are
 * coroutine suspensions, so members can change across a co_await.
 */
#include "game/promo/InhouseAdsHandler.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "game/promo/BackgroundWrite.h"
#include "game/promo/Utils.h"
#include "platform/device/PackageId.h"
#include "platform/files/Files.h"
#include "platform/images/ImageDecoding.h"

using MyCustomCode::Utils;
using namespace std::chrono_literals;

// Stays false until a download in this run brings a Version above 0, so a cached descriptor alone
// fills no slot.
bool InhouseAdsHandler::showAds = false;
bool InhouseAdsHandler::_updatesChecked = false;
std::set<std::string> InhouseAdsHandler::silentAddresses;

namespace {

constexpr size_t kMaxDescriptorBytes = 256 * 1024;
constexpr size_t kMaxIconBytes = 2 * 1024 * 1024;
constexpr auto kConnectTimeout = 5s;
// Icons are decoded on the game thread when shown: a bounded size keeps that quick.
constexpr int kMaxIconSide = 1024;

// The connect limit never exceeds the whole transfer's: 15 seconds gives 5 to connect and 15000 ms
// in all, while 2 seconds gives 2 for both.
platform::http::Limits LimitsOf(float seconds, size_t maxBytes) {
  const std::chrono::milliseconds total{static_cast<int64_t>(seconds * 1000.0f)};
  return {.connectTimeout = std::min<std::chrono::milliseconds>(kConnectTimeout, total),
          .totalTimeout = total,
          .maxBytes = maxBytes,
          .maxRedirects = 3};
}

// A function-local static is built on first use, so the override can be set before any page
// exists; it takes effect when Start copies it.
std::optional<std::string>& DescriptorUrlOverride() {
  static std::optional<std::string> url;
  return url;
}

// Why fetched bytes cannot be an icon, or empty when they can.
std::string IconProblem(const std::vector<uint8_t>& bytes) {
  const auto size = platform::images::ReadImageSize(bytes);
  if (!size) return "not a PNG or JPEG image";
  if (size->width > kMaxIconSide || size->height > kMaxIconSide) {
    return "larger than " + std::to_string(kMaxIconSide) + " pixels a side";
  }
  return {};
}

}  // namespace

void InhouseAdsHandler::SetDescriptorUrlOverride(std::optional<std::string> url) {
  DescriptorUrlOverride() = std::move(url);
}

void InhouseAdsHandler::ResetRunState() {
  showAds = false;
  _updatesChecked = false;
  silentAddresses.clear();
}

void InhouseAdsHandler::Reflect(TypeBuilder<InhouseAdsHandler>& t) {
  t.Field("configFileUrl", &InhouseAdsHandler::configFileUrl)
      .Field("downloadTimeoutSeconds", &InhouseAdsHandler::downloadTimeoutSeconds, FieldRange{0.1, 120})
      .Field("LogOn", &InhouseAdsHandler::LogOn)
      .Field("showMainAds", &InhouseAdsHandler::showMainAds)
      .Field("mainAds", &InhouseAdsHandler::mainAds)
      .Field("showBackAds", &InhouseAdsHandler::showBackAds)
      .Field("backAds", &InhouseAdsHandler::backAds)
      .Field("page", &InhouseAdsHandler::page)
      .Field("emptyNotice", &InhouseAdsHandler::emptyNotice)
      .Field("slotsHint", &InhouseAdsHandler::slotsHint)
      .Field("CnvInstallApp", &InhouseAdsHandler::CnvInstallApp)
      .Field("IF_AppName", &InhouseAdsHandler::IF_AppName)
      .Field("TargetAppBundleId", &InhouseAdsHandler::TargetAppBundleId)
      .Field("AppInstalledIndicator", &InhouseAdsHandler::AppInstalledIndicator)
      .Operation("UiOpenAd", &InhouseAdsHandler::UiOpenAd)
      .Operation("CloseInstallPrompt", &InhouseAdsHandler::CloseInstallPrompt)
      .Operation("UiCheckInstalledApps", &InhouseAdsHandler::UiCheckInstalledApps)
      .Operation("UiLoadScene", &InhouseAdsHandler::UiLoadScene)
      .Operation("UiUpdateAds", &InhouseAdsHandler::UiUpdateAds)
      .Operation("ShowPage", &InhouseAdsHandler::ShowPage)
      .Operation("HidePage", &InhouseAdsHandler::HidePage);
}

// The slots are hidden before anything can fill them: with the icons cached, a fill may
// finish within this very call.
void InhouseAdsHandler::Start() {
  if (DescriptorUrlOverride()) configFileUrl = *DescriptorUrlOverride();
  HideAllAdButtons();
  if (Utils::ConfigFileExists()) {
    loadConfig();
    StartRoutine(updateUI(false));
  } else {
    checkForUpdates();
  }
  Info("MoreAppsPage: data path: " + Utils::GetSettingsFilePath());
}

void InhouseAdsHandler::loadConfig() {
  // An unreadable file counts as empty text, which fails to parse and leaves _currentDesc empty;
  // updateUI then stops with an error.
  const auto text = platform::files::ReadText(Utils::GetSettingsFilePath());
  _currentDesc = parseResponse(text.value_or(""));
}

void InhouseAdsHandler::checkForUpdates() {
  // Set before the download starts, so that the updateUI(false) at the end of a first-time load
  // does not ask the network again.
  _updatesChecked = true;
  if (silentAddresses.contains(configFileUrl)) {
    Info("MoreAppsPage: " + configFileUrl + " gave no answer earlier in this run; not asked again");
    return;
  }
  StartRoutine(DownloadJsonDescriptor());
}

// The url is taken by value because the coroutine's frame then keeps its own copy, while a
// reference could dangle across the wait.
BasicRoutine<platform::http::Response> InhouseAdsHandler::Fetch(std::string url, platform::http::Limits limits) {
  if (!http_) http_ = std::make_unique<platform::http::HttpClient>();
  const auto transfer = http_->Get(url, limits);
  // The wait holds a plain pointer; the frame keeps the transfer alive.
  const platform::http::Transfer* inFlight = transfer.get();
  co_await WaitUntil{[inFlight] { return inFlight->done(); }};
  co_return transfer->response();
}

Routine InhouseAdsHandler::DownloadJsonDescriptor() {
  const platform::http::Response response = co_await Fetch(configFileUrl, LimitsOf(downloadTimeoutSeconds, kMaxDescriptorBytes));
  if (!response.ok) {
    Log::Error("MoreAppsPage: WWW error: " + response.error);
    // Status 0 marks a request without any HTTP answer; an address that replied with an error such
    // as 404 is not put on the silent list.
    if (response.status == 0) silentAddresses.insert(configFileUrl);
    co_return;
  }
  Info("MoreAppsPage: Descriptor downloaded");
  co_await updateMoreAppsPage(response.Text());
}

Routine InhouseAdsHandler::updateMoreAppsPage(std::string responseJson) {
  std::optional<MoreAppsDescriptor> response = parseResponse(responseJson);
  if (!response) co_return;
  // Set before the versions are compared: when cached and downloaded are both 3, nothing is
  // replaced, but updateUI may now fill the slots from the cache.
  showAds = response->Version > 0;
  bool force = false;
  if (Utils::ConfigFileExists()) {
    // Without a parsed cached descriptor the version counts as 0, so a downloaded 1 replaces it; a
    // downloaded version of 0 or less never replaces an existing file.
    const int32_t cachedVersion = _currentDesc ? _currentDesc->Version : 0;
    if (cachedVersion >= response->Version || response->Version <= 0) {
      Info("MoreAppsPage: Downloaded version is not new.");
      co_return;
    }
    // Icons go for all the old entries, not just those about to be shown: a later unforced fill
    // accepts an existing file by its index and would show the previous descriptor's picture.
    DeleteIcons(_currentDesc ? _currentDesc->AppsCount : 0);
    force = true;
  } else {
    Info("MoreAppsPage: First time file load");
  }
  const std::string path = Utils::GetSettingsFilePath();
  const bool written = co_await WriteFileInBackground(path, responseJson);
  if (!written) {
    Log::Error("MoreAppsPage: cannot write the descriptor file " + path);
    co_return;
  }
  // Replaced only after the file is written, so a failed write leaves the descriptor in memory
  // unchanged too.
  _currentDesc = std::move(response);
  co_await updateUI(force);
}

Routine InhouseAdsHandler::WaitForImageToDownload(int id, bool forceReplace) {
  if (!forceReplace && platform::files::Exists(Utils::GetImagePath(id))) co_return;
  const bool stored = co_await downloadImage(id);
  if (!stored) Log::Error("MoreAppsPage: Failed to load image");
}

BasicRoutine<bool> InhouseAdsHandler::downloadImage(int index) {
  if (!_currentDesc || index < 0 || index >= static_cast<int>(_currentDesc->Items.size())) co_return false;
  const platform::http::Response response = co_await Fetch(_currentDesc->Items[index].IconUrl, LimitsOf(2.0f * downloadTimeoutSeconds, kMaxIconBytes));
  if (!response.ok) {
    Log::Error("MoreAppsPage: WWW error: " + response.error);
    co_return false;
  }
  // Checked before storing, because later unforced fills accept a stored file as it is and do not
  // fetch it again.
  if (const std::string problem = IconProblem(response.body); !problem.empty()) {
    Log::Error("MoreAppsPage: the icon of entry " + std::to_string(index) + " is " + problem);
    co_return false;
  }
  const std::string path = Utils::GetImagePath(index);
  const bool written = co_await WriteFileInBackground(path, response.Text());
  if (!written) {
    Log::Error("MoreAppsPage: cannot write the icon file " + path);
    co_return false;
  }
  co_return true;
}

std::optional<MoreAppsDescriptor> InhouseAdsHandler::parseResponse(const std::string& json) {
  auto descriptor = MoreAppsDescriptor::Parse(json);
  if (!descriptor) {
    Log::Error("MoreAppsPage: Json parse error");
    return std::nullopt;
  }
  if (LogOn) descriptor->Print();
  for (size_t i = 0; i < descriptor->Items.size(); ++i) {
    if (LogOn) descriptor->Items[i].Print();
    // An entry with a bad id stays in the list, since removing it would shift the indexes that
    // name the icon files; IsEligible passes over it.
    if (!platform::device::IsValidPackageId(descriptor->Items[i].Id)) {
      Log::Error("MoreAppsPage: entry " + std::to_string(i) + " has no valid package id and is never shown");
    }
  }
  return descriptor;
}

void InhouseAdsHandler::DeleteIcons(int count) {
  for (int i = 0; i < count; ++i) {
    const std::string path = Utils::GetImagePath(i);
    if (platform::files::Exists(path) && !platform::files::Remove(path)) {
      Log::Error("MoreAppsPage: cannot delete the icon file " + path);
    }
  }
}

void InhouseAdsHandler::Info(const std::string& line) const {
  if (LogOn) Log::Info(line);
}
