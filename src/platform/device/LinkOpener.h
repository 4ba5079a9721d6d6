#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::device {

// How links are carried out. Record is the default, so tests and headless runs never start a
// browser: the link is kept in a list instead. The windowed program switches to Open.
enum class LinkMode { Record, Open };

enum class LinkStatus { Opened, Recorded, Refused, Failed };

struct LinkOutcome {
  LinkStatus status;
  std::string address;  // what the browser was (or would have been) given; empty when refused
  std::string reason;   // why it was refused or failed; empty otherwise
};

// Opens `link` in the desktop's browser without a shell: `xdg-open` is started directly with the
// address as its one argument, and only links DesktopAddress allows get that far. Game thread only.
LinkOutcome OpenLink(std::string_view link);

void SetLinkMode(LinkMode mode);
LinkMode CurrentLinkMode();

// The links taken in Record mode, as the game asked for them, oldest first.
const std::vector<std::string>& RecordedLinks();
void ClearRecordedLinks();

}  // namespace platform::device
