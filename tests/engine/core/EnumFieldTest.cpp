/*
 * Feeds JSON snippets to the field reader for a two-value enum and checks what comes back. A case
 * with an empty error expects the enum value; the others expect a ContentError whose text holds
 * the file name, the path and the reason. The codec takes the spellings from the EnumNames
 * specialization, which therefore stands ahead of the first use of the codec.
 */
#include <array>
#include <string>
#include <utility>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/Reflection.h"

namespace {

// Declared values with a gap, so a number between two of them is not one of them.
enum class Gait { Walk = 1, Run = 4 };

}  // namespace

// A specialization must be declared in a namespace that encloses its primary template, so the
// unnamed namespace closes before it and opens again after it.
template <>
struct EnumNames<Gait> {
  static constexpr std::array<std::pair<Gait, const char*>, 2> names{{{Gait::Walk, "walk"}, {Gait::Run, "run"}}};
};

namespace {

struct EnumCase {
  const char* json;
  const char* error;  // empty: reads as `read`
  Gait read{};
};

class EnumField : public ::testing::TestWithParam<EnumCase> {};

TEST_P(EnumField, ReadsDeclaredValuesAndRefusesOthersWithThePath) {
  LoadContext ctx("things/gait.json");
  Gait gait = Gait::Walk;
  const Json value = Json::parse(GetParam().json);
  if (std::string(GetParam().error).empty()) {
    FieldCodec<Gait>::Read(value, gait, ctx, "/gait");
    EXPECT_EQ(gait, GetParam().read);
    return;
  }
  try {
    FieldCodec<Gait>::Read(value, gait, ctx, "/gait");
    // Reached when Read returns without throwing, so a value accepted by mistake is reported with
    // the number it became.
    FAIL() << "read " << static_cast<int>(gait);
  } catch (const ContentError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr(std::string("things/gait.json: /gait: ") + GetParam().error));
  }
}

// 4294967300 is 2^32 + 4: cut to 32 bits it would become 4 and read as Run, so it has to fail on
// range first.
INSTANTIATE_TEST_SUITE_P(Cases, EnumField,
                         ::testing::Values(EnumCase{R"("run")", "", Gait::Run}, EnumCase{"1", "", Gait::Walk},
                                           EnumCase{"4", "", Gait::Run},
                                           EnumCase{"0", "expected one of walk, run, found 0"},
                                           EnumCase{"2", "expected one of walk, run, found 2"},
                                           EnumCase{"7", "expected one of walk, run, found 7"},
                                           EnumCase{"-1", "expected one of walk, run, found -1"},
                                           EnumCase{R"("sprint")", R"(expected one of walk, run, found "sprint")"},
                                           EnumCase{"4294967300", "expected a whole number in range"},
                                           EnumCase{"1.5", "expected a whole number in range"},
                                           EnumCase{"true", "expected a whole number in range"}));

}  // namespace
