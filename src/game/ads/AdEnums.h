/*
 * Defines the enumerations that ad triggers and the ads manager exchange, and further down a table
 * of names for each, for reflection. The values are explicit and the underlying type is fixed, so
 * reordering the enumerators does not change their numbers. A new enumerator needs a row in its
 * table and a larger array size there.
 */
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "engine/core/Reflection.h"

// The advertising subsystem's enumerations: networks, ad kinds, banner options and the
// outcome of a rewarded video.
enum class AdNetworks : int32_t { None = 0, Admob = 1, Corvad = 2 };
// AdHandler::Act switches on this to choose its request; a new kind needs a case there.
enum class AdTypes : int32_t { None = 0, Banner = 1, Interstitial = 2, InterstitialSplash = 3, Rewarded = 4 };
// AdHandler passes the type and the position along only when it shows a banner.
enum class BannerTypes : int32_t { None = 0, Adaptive = 1, Smart = 2, Simple = 3 };
// AdHandler has no branch for None, so a banner trigger set to it still runs its listeners but
// asks for nothing.
enum class BannerActions : int32_t { None = 0, Show = 1, Hide = 2, Destroy = 3 };
enum class BannerPositions : int32_t {
  None = 0, Top = 1, Bottom = 2, TopLeft = 3, TopRight = 4, BottomLeft = 5, BottomRight = 6, Center = 7
};
// The video network's own show result numbers, passed on unchanged.
enum class AdShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

// The array size is written by hand: a row too many does not compile, while a row too few leaves a
// last entry with a null name.
template <>
struct EnumNames<AdNetworks> {
  static constexpr std::array<std::pair<AdNetworks, const char*>, 3> names{
      {{AdNetworks::None, "None"}, {AdNetworks::Admob, "Admob"}, {AdNetworks::Corvad, "Corvad"}}};
};

template <>
struct EnumNames<AdTypes> {
  // The outermost braces are for std::array, the next for the array inside it, and the innermost
  // for each pair.
  static constexpr std::array<std::pair<AdTypes, const char*>, 5> names{{{AdTypes::None, "None"},
                                                                          {AdTypes::Banner, "Banner"},
                                                                          {AdTypes::Interstitial, "Interstitial"},
                                                                          {AdTypes::InterstitialSplash, "InterstitialSplash"},
                                                                          {AdTypes::Rewarded, "Rewarded"}}};
};

template <>
struct EnumNames<BannerTypes> {
  static constexpr std::array<std::pair<BannerTypes, const char*>, 4> names{{{BannerTypes::None, "None"},
                                                                              {BannerTypes::Adaptive, "Adaptive"},
                                                                              {BannerTypes::Smart, "Smart"},
                                                                              {BannerTypes::Simple, "Simple"}}};
};

template <>
struct EnumNames<BannerActions> {
  static constexpr std::array<std::pair<BannerActions, const char*>, 4> names{{{BannerActions::None, "None"},
                                                                                {BannerActions::Show, "Show"},
                                                                                {BannerActions::Hide, "Hide"},
                                                                                {BannerActions::Destroy, "Destroy"}}};
};

template <>
struct EnumNames<BannerPositions> {
  static constexpr std::array<std::pair<BannerPositions, const char*>, 8> names{
      {{BannerPositions::None, "None"},
       {BannerPositions::Top, "Top"},
       {BannerPositions::Bottom, "Bottom"},
       {BannerPositions::TopLeft, "TopLeft"},
       {BannerPositions::TopRight, "TopRight"},
       {BannerPositions::BottomLeft, "BottomLeft"},
       {BannerPositions::BottomRight, "BottomRight"},
       {BannerPositions::Center, "Center"}}};
};

// Unlike the other enumerations this one has no None: zero, the value-initialised state, reads as
// Failed.
template <>
struct EnumNames<AdShowResult> {
  static constexpr std::array<std::pair<AdShowResult, const char*>, 3> names{
      {{AdShowResult::Failed, "Failed"}, {AdShowResult::Skipped, "Skipped"}, {AdShowResult::Finished, "Finished"}}};
};
