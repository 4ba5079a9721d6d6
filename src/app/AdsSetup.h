#pragma once

#include <filesystem>

struct CommandLine;

// Configures the run's ad networks before the first scene: the data folder's `ads.cfg`
// (if any), then `--ads` over it, `--no-ads`, the production ad ids of `ad-account.json`
// (if any), and who closes the ads: a player at a window or the autoplay player, else, in a
// headless run, a viewer who watches each ad to its end. A bad file is reported and left out.
void ConfigureAds(const CommandLine& options, const std::filesystem::path& dataFolder);
