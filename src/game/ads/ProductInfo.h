#pragma once

#include <cstdint>
#include <string_view>

// The product's fixed settings: names, version, the store, developer and privacy
// links, and the ad networks' published test identifiers. The production ad ids are
// account settings and are not built in: they are read from the ad settings at start-up
// (`AdSettings`), and stay empty until an account is configured.
namespace ProductInfo {

inline constexpr std::string_view CompanyName = "Ridgeline Works";
inline constexpr std::string_view ProductName = "Dusk Ridge";
inline constexpr std::string_view PackageName = "com.duskridge.game";
inline constexpr std::string_view Version = "0.0.1";
inline constexpr int32_t BundleVersionCode = 1;

inline constexpr std::string_view LinkRateUs = "https://play.google.com/store/apps/details?id=com.duskridge.game";
inline constexpr std::string_view LinkMoreGames = "https://play.google.com/store/apps/developer?id=Ridgeline+Works";
inline constexpr std::string_view LinkPrivacyPolicy = "https://ridgelineworks.example/duskridge/privacy";

inline constexpr std::string_view CorvadRewardedZone = "rewardedVideo";

// AdMob's published sample ids: they always serve test ads and earn nothing.
inline constexpr std::string_view TestAdmobAppId = "ca-app-pub-3940256099942544~3347511713";
inline constexpr std::string_view TestAdmobBannerId = "ca-app-pub-3940256099942544/6300978111";
inline constexpr std::string_view TestAdmobInterstitialId = "ca-app-pub-3940256099942544/1033173712";
inline constexpr std::string_view TestAdmobRewardedVideoId = "ca-app-pub-3940256099942544/5224354917";

inline constexpr std::string_view TestCorvadAppId = "duskridge-test";
inline constexpr std::string_view TestCorvadRewardedZone = "rewardedVideo";

}  // namespace ProductInfo
