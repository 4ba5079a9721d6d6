/*
 * Holds timed callbacks under a mutex and runs the due ones on the thread that calls `Deliver`.
 */
#include "platform/adsim/CallbackQueue.h"

#include <algorithm>

namespace platform::adsim {

void CallbackQueue::Post(double due, std::function<void()> callback) {
  std::lock_guard lock(mutex_);
  entries_.push_back({due, nextOrder_++, std::move(callback)});
}

void CallbackQueue::Deliver(double now) {
  // Due entries are moved out under the lock and run after its release. A callback may therefore
  // call `Post`, which would otherwise lock the same non-recursive mutex again.
  std::vector<Entry> due;
  {
    std::lock_guard lock(mutex_);
    auto firstLater = std::stable_partition(entries_.begin(), entries_.end(),
                                            [now](const Entry& e) { return e.due <= now; });
    due.assign(std::make_move_iterator(entries_.begin()), std::make_move_iterator(firstLater));
    entries_.erase(entries_.begin(), firstLater);
  }
  std::sort(due.begin(), due.end(),
            [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Entry& e : due) e.callback();
}

bool CallbackQueue::empty() const {
  std::lock_guard lock(mutex_);
  return entries_.empty();
}

}  // namespace platform::adsim
