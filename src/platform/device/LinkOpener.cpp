/*
 * Carries out a link request: DesktopAddress checks it, then the current mode decides whether it
 * is recorded or handed to xdg-open. Mode and record list share one static state without a lock,
 * which is why callers must stay on one thread.
 */
#include "platform/device/LinkOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/device/LinkAddress.h"

extern char** environ;

namespace platform::device {
namespace {

struct LinkState {
  LinkMode mode = LinkMode::Record;
  std::vector<std::string> recorded;
};

LinkState& State() {
  static LinkState state;
  return state;
}

// The browser opener's stdin is /dev/null; it may stay behind after it hands the address over,
// so a detached waiter reaps it instead of the game thread.
std::string StartBrowser(const std::string& address) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  char program[] = "xdg-open";
  std::string argument = address;
  // argv wants writable strings, hence the local copies of the program name and the address.
  char* argv[] = {program, argument.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp searches PATH and returns the error number itself, so errno is not consulted.
  const int error = posix_spawnp(&child, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return std::string{"cannot start xdg-open: "} + std::strerror(error);
  // Without a wait the ended child would stay a zombie. Its exit status is dropped, so Opened
  // means only that the process was started.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return {};
}

}  // namespace

LinkOutcome OpenLink(std::string_view link) {
  auto address = DesktopAddress(link);
  if (!address) return {LinkStatus::Refused, {}, "not an http, https or market://details?id= link"};
  if (State().mode == LinkMode::Record) {
    State().recorded.emplace_back(link);
    return {LinkStatus::Recorded, std::move(*address), {}};
  }
  std::string failure = StartBrowser(*address);
  if (!failure.empty()) return {LinkStatus::Failed, std::move(*address), std::move(failure)};
  return {LinkStatus::Opened, std::move(*address), {}};
}

void SetLinkMode(LinkMode mode) { State().mode = mode; }

LinkMode CurrentLinkMode() { return State().mode; }

const std::vector<std::string>& RecordedLinks() { return State().recorded; }

void ClearRecordedLinks() { State().recorded.clear(); }

}  // namespace platform::device
