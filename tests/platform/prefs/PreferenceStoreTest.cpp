/*
 * Checks the behaviour that the memory store and the SQLite store have in common. Each test runs
 * once per StoreKind, whose factory builds a new store for the fixture, so no test sees another's
 * keys. The tests use only the PreferenceStore interface, covering fallbacks, replacement across
 * kinds, exact bytes, key order and deletion.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <functional>

#include "platform/TempFolder.h"
#include "platform/prefs/PreferenceStore.h"

namespace platform {
namespace {

// Both stores keep the same promises; every case here runs against each.
struct StoreKind {
  // Becomes the suffix of the test name, so it has to be a valid and distinct test name part.
  const char* name;
  std::function<std::unique_ptr<PreferenceStore>(const testing::TempFolder&)> make;
};

class PreferenceStoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  // Declared before store because the factory needs it; the store is also destroyed first, while
  // the folder object still exists.
  testing::TempFolder temp;
  std::unique_ptr<PreferenceStore> store = GetParam().make(temp);
};

TEST_P(PreferenceStoreContract, MissingKeysAndOtherKindsGiveTheFallback) {
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_EQ(store->GetInt("coins"), 0);
  EXPECT_EQ(store->GetInt("coins", 7), 7);
  EXPECT_EQ(store->GetFloat("coins", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("coins", "none"), "none");

  store->SetInt("coins", 1500);
  store->SetFloat("volume", 0.75f);
  store->SetString("name", "Ann");
  EXPECT_TRUE(store->HasKey("coins"));
  EXPECT_EQ(store->GetInt("coins", 7), 1500);
  EXPECT_EQ(store->GetFloat("volume"), 0.75f);
  EXPECT_EQ(store->GetString("name"), "Ann");

  // Getters do not convert between kinds: the integer 1500 read as a float gives the fallback, not
  // 1500.0.
  EXPECT_EQ(store->GetFloat("coins", -1.0f), -1.0f);
  EXPECT_EQ(store->GetString("coins", "fb"), "fb");
  EXPECT_EQ(store->GetInt("volume", 3), 3);
  EXPECT_EQ(store->GetInt("name", 4), 4);
  EXPECT_EQ(store->GetFloat("name", 2.0f), 2.0f);
}

TEST_P(PreferenceStoreContract, GetValueShowsWhatIsStoredWhateverItsKind) {
  EXPECT_EQ(store->GetValue("slot"), std::nullopt);
  EXPECT_TRUE(store->SetInt("slot", -7));
  EXPECT_EQ(store->GetValue("slot"), StoredValue{-7});
  EXPECT_TRUE(store->SetFloat("slot", 0.06f));
  EXPECT_EQ(store->GetValue("slot"), StoredValue{0.06f});
  // The text is the short form that reads back as the same float, not the digits of its widened
  // value, 0.0599999986...
  EXPECT_EQ(ValueText(*store->GetValue("slot")), "0.06");
  // The explicit length matters: built from the literal alone, the string would end at the NUL and
  // hold only "a".
  EXPECT_TRUE(store->SetString("slot", std::string{"a\0b", 3}));
  EXPECT_EQ(store->GetValue("slot"), StoredValue{std::string("a\0b", 3)});
  EXPECT_EQ(KindName(StoredValue{1}), "an integer");
}

TEST_P(PreferenceStoreContract, SettingAnotherKindReplacesTheValue) {
  store->SetInt("slot", 5);
  store->SetString("slot", "five");
  EXPECT_EQ(store->GetInt("slot", -1), -1);
  EXPECT_EQ(store->GetString("slot"), "five");
  store->SetFloat("slot", 5.0f);
  EXPECT_EQ(store->GetString("slot", "gone"), "gone");
  EXPECT_EQ(store->GetFloat("slot"), 5.0f);
  store->SetInt("slot", INT32_MIN);
  EXPECT_EQ(store->GetInt("slot"), INT32_MIN);
  store->SetInt("slot", INT32_MAX);
  EXPECT_EQ(store->GetInt("slot"), INT32_MAX);
  // One key holds one value whatever its kind, so all these changes leave a single entry.
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"slot"});
}

TEST_P(PreferenceStoreContract, FloatsComeBackBitForBit) {
  const uint32_t patterns[] = {
      0x7FC00000,  // quiet NaN
      0x7FC0BEEF,  // quiet NaN with a payload
      0xFFC00001,  // negative quiet NaN
      0x7F800001,  // signalling NaN
      0x80000000,  // -0
      0x7F800000,  // infinity
      0xFF800000,  // -infinity
      0x00000001,  // smallest denormal
      std::bit_cast<uint32_t>(FLT_MAX),
      std::bit_cast<uint32_t>(0.06f),
  };
  for (const uint32_t bits : patterns) {
    store->SetFloat("f", std::bit_cast<float>(bits));
    // Bits are compared because a NaN is unequal to itself and -0 equals 0, so comparing floats
    // would fail on the first and miss a lost sign on the second.
    EXPECT_EQ(std::bit_cast<uint32_t>(store->GetFloat("f")), bits) << std::hex << bits;
  }
}

TEST_P(PreferenceStoreContract, TextsAndKeysAreKeptByteForByte) {
  const std::string tricky[] = {
      "",          std::string{"nul\0inside", 10}, "\xff\xfe not UTF-8 \xc3",
      "Zoë 😀 ещё", "'; DROP TABLE prefs; --",      std::string(100'000, 'x'),
  };
  for (const std::string& text : tricky) {
    // Each sample serves as key and value at once, so both paths meet the empty string, embedded
    // NULs and invalid UTF-8.
    store->SetString(text, text);
    EXPECT_TRUE(store->HasKey(text));
    EXPECT_EQ(store->GetString(text, "fallback"), text);
  }
  EXPECT_FALSE(store->HasKey("%")) << "no pattern matching on keys";
  // A store that cut keys at the first NUL would have saved "nul\0inside" under this name.
  EXPECT_FALSE(store->HasKey(std::string{"nul"}));

  std::vector<std::string> sorted(std::begin(tricky), std::end(tricky));
  // std::string compares bytes as unsigned, so the empty key comes first and the one starting with
  // 0xFF last; Keys must return the same order.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(store->Keys(), sorted);
}

TEST_P(PreferenceStoreContract, DeletesOneKeyOrAll) {
  store->SetInt("a", 1);
  store->SetFloat("b", 2.0f);
  store->SetString("C", "3");
  store->DeleteKey("b");
  // Deleting an unknown key is allowed and leaves the others in place.
  store->DeleteKey("never-set");
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetFloat("b", 9.0f), 9.0f);
  // Byte order puts "C" (0x43) before "a" (0x61); an order ignoring case would turn them round.
  EXPECT_EQ(store->Keys(), (std::vector<std::string>{"C", "a"}));
  store->DeleteAll();
  EXPECT_TRUE(store->Keys().empty());
  store->SetInt("a", 4);
  EXPECT_EQ(store->GetInt("a"), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreContract,
    ::testing::Values(StoreKind{"Memory", [](const testing::TempFolder&) { return MakeMemoryPreferenceStore(); }},
                      StoreKind{"Sqlite",
                                [](const testing::TempFolder& temp) {
                                  std::string problem;
                                  auto store = OpenSqlitePreferenceStore(temp / "prefs.db", &problem);
                                  // Opening a new file must report nothing, so a setup problem
                                  // shows up here as well as in the test that follows.
                                  EXPECT_EQ(problem, "");
                                  return store;
                                }}),
    [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string{info.param.name}; });

}  // namespace
}  // namespace platform
