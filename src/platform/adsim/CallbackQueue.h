#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace platform::adsim {

// A network's events, held until the game thread collects them: an SDK may post from
// any thread, and `Deliver` runs what is due on the thread that calls it (the game's).
class CallbackQueue {
 public:
  void Post(double due, std::function<void()> callback);
  // Runs every callback due by `now`, earliest first and in posting order among equals.
  // Callbacks posted while these run wait for the next call.
  void Deliver(double now);
  bool empty() const;

 private:
  struct Entry {
    double due;
    uint64_t order;
    std::function<void()> callback;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
  uint64_t nextOrder_ = 0;
};

}  // namespace platform::adsim
