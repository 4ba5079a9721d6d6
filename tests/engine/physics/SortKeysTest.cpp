/*
 * Compares SortKeys with std::sort on lists of different lengths and key widths, then on a list of
 * equal keys. The keys resemble packed pairs of slot numbers, apart from one case that spreads
 * them over 64 bits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/SortKeys.h"
#include "platform/random/Random.h"

namespace {

// The smaller number takes the high half, so (3, 9) and (9, 3) both give 3 << 32 | 9. The cast
// comes before the shift because shifting a 32-bit value by 32 is undefined.
uint64_t PairKey(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b); }

// Each list ends sorted exactly as std::sort leaves it, through either path and any bytes.
TEST(SortKeys, AgreesWithAComparisonSort) {
  platform::Random random(7);
  struct Case {
    const char* what;
    size_t count;
    uint32_t slots;  // 0: keys over all 64 bits
  };
  // 5000 pairs from about 40 slots must repeat, as there are fewer than 900 distinct ones; 70000
  // slots pass 65536, so a third byte varies in each half.
  for (const Case& c : {Case{"empty", 0, 10}, Case{"short pairs", 100, 50}, Case{"many pairs, repeats", 5000, 40},
                        Case{"many pairs, wide slots", 20000, 70000}, Case{"full-width keys", 3000, 0}}) {
    SCOPED_TRACE(c.what);
    std::vector<uint64_t> keys;
    for (size_t i = 0; i < c.count; ++i) {
      const auto a = static_cast<uint32_t>(random.Range(0, static_cast<int>(c.slots ? c.slots : 1 << 30)));
      const auto b = static_cast<uint32_t>(random.Range(0, static_cast<int>(c.slots ? c.slots : 1 << 30)));
      keys.push_back(c.slots ? PairKey(a, b) : (static_cast<uint64_t>(a) << 34) ^ (static_cast<uint64_t>(b) * 2654435761u));
    }
    std::vector<uint64_t> expected = keys;
    std::sort(expected.begin(), expected.end());
    std::vector<uint64_t> scratch;
    // The scratch list starts empty, and the sorted result must end up in the first argument.
    SortKeys(keys, scratch);
    EXPECT_EQ(keys, expected);
  }
}

TEST(SortKeys, ListsThatShareEveryByteStayPut) {
  std::vector<uint64_t> same(1000, PairKey(3, 9));
  std::vector<uint64_t> scratch;
  SortKeys(same, scratch);
  EXPECT_EQ(same, std::vector<uint64_t>(1000, PairKey(3, 9)));
}

}  // namespace
