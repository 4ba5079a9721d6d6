#include "game/promo/BackgroundWrite.h"

#include <atomic>
#include <memory>
#include <thread>

#include "platform/files/Files.h"

namespace {

enum class WriteState { Running, Written, Failed };

}  // namespace

BasicRoutine<bool> WriteFileInBackground(std::filesystem::path file, std::string content) {
  auto state = std::make_shared<std::atomic<WriteState>>(WriteState::Running);
  // The writer owns its copy of everything it touches: it may outlive the routine.
  std::thread([file = std::move(file), content = std::move(content), state] {
    const bool written = platform::files::WriteTextAtomic(file, content);
    state->store(written ? WriteState::Written : WriteState::Failed, std::memory_order_release);
  }).detach();
  // The wait holds a plain pointer; the frame keeps the state alive.
  const std::atomic<WriteState>* writing = state.get();
  co_await WaitUntil{[writing] { return writing->load(std::memory_order_acquire) != WriteState::Running; }};
  co_return state->load(std::memory_order_acquire) == WriteState::Written;
}
