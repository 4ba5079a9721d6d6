#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/SortKeys.h"

enum class TriggerChange { Enter, Stay, Exit };

// The overlapping trigger pairs of the last step, as pairs of collider slots,
// and the enter/stay/exit changes the next step's overlaps make to them.
// Allocation-free once its buffers have grown to the scene's pair count.
class TriggerPairs {
 public:
  static uint64_t Key(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
  }
  static uint32_t First(uint64_t key) { return static_cast<uint32_t>(key >> 32); }
  static uint32_t Second(uint64_t key) { return static_cast<uint32_t>(key); }

  // `found` holds this step's overlapping pairs in any order, repeats allowed;
  // it is consumed (left empty with spare capacity). Visits (change, key) in key order.
  template <class Visit>
  void Update(std::vector<uint64_t>& found, Visit visit) {
    SortKeys(found, scratch_);
    found.erase(std::unique(found.begin(), found.end()), found.end());
    size_t i = 0, j = 0;
    while (i < current_.size() || j < found.size()) {
      if (j == found.size() || (i < current_.size() && current_[i] < found[j])) {
        visit(TriggerChange::Exit, current_[i++]);
      } else if (i == current_.size() || found[j] < current_[i]) {
        visit(TriggerChange::Enter, found[j++]);
      } else {
        visit(TriggerChange::Stay, found[j++]);
        ++i;
      }
    }
    current_.swap(found);
    found.clear();
  }

  // Forgets every pair with `slot`, visiting each key first.
  template <class Visit>
  void Forget(uint32_t slot, Visit visit) {
    std::erase_if(current_, [&](uint64_t key) {
      if (First(key) != slot && Second(key) != slot) return false;
      visit(key);
      return true;
    });
  }

  size_t size() const { return current_.size(); }

 private:
  std::vector<uint64_t> current_;
  std::vector<uint64_t> scratch_;
};
