/*
 * Checks the text forms of floats, integers and booleans in both directions. Formatting must give
 * one exact spelling, while parsing accepts several spellings with white space around them and
 * gives nullopt for malformed or out-of-range text. The float table is run under the current
 * locale and again under one with a decimal comma.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/xmlrecord/XmlRecord.h"

namespace platform::xmlrecord {
namespace {

struct FloatCase {
  float value;
  std::string_view text;
};

const FloatCase kFloats[] = {
    {0.06f, "0.06"},
    {1.0f, "1"},
    {-2.5f, "-2.5"},
    {1e-45f, "1E-45"},
    {FLT_MIN, "1.1754944E-38"},
    {FLT_MAX, "3.4028235E+38"},
    {16777216.0f, "16777216"},
    {std::numeric_limits<float>::infinity(), "INF"},
    {-std::numeric_limits<float>::infinity(), "-INF"},
    {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    {-0.0f, "-0"},
    {0.0f, "0"},
};

void ExpectFloatTableRoundTrips() {
  for (const FloatCase c : kFloats) {
    EXPECT_EQ(FormatFloat(c.value), c.text);
    const auto parsed = ParseFloat(c.text);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    // Comparing bits tells -0 from 0, which compare equal, and lets NaN match, which never equals
    // itself.
    EXPECT_EQ(std::bit_cast<uint32_t>(*parsed), std::bit_cast<uint32_t>(c.value)) << c.text;
  }
}

TEST(LexicalForms, FloatsRoundTripBitExactly) { ExpectFloatTableRoundTrips(); }

TEST(LexicalForms, FloatsIgnoreTheProcessLocale) {
  // The name is copied because a later setlocale call may overwrite the string it returned.
  const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
  char printed[16];
  std::snprintf(printed, sizeof printed, "%.1f", 0.5);
  EXPECT_STREQ(printed, "0,5") << "the locale is in effect";
  ExpectFloatTableRoundTrips();
  EXPECT_EQ(FormatFloat(1234.5f), "1234.5");
  EXPECT_EQ(ParseFloat("0,5"), std::nullopt);
  // The locale belongs to the whole process, so it is put back for later tests. A failed ASSERT in
  // the helper leaves only the helper, so this line is still reached.
  std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(LexicalForms, FloatParsingTakesSchemaFormsOnly) {
  EXPECT_EQ(ParseFloat(" \t\n1.5e3\r\n"), 1500.0f);
  EXPECT_EQ(ParseFloat("+.5"), 0.5f);
  EXPECT_EQ(ParseFloat("5."), 5.0f);
  EXPECT_EQ(ParseFloat("2E-1"), 0.2f);
  EXPECT_EQ(ParseFloat("+INF"), std::numeric_limits<float>::infinity());
  // 1e39 lies above FLT_MAX, about 3.4e38, and is refused instead of becoming infinity.
  for (const std::string_view bad :
       {"", " ", "inf", "nan", "Infinity", "1,5", "1.5f", "0x10", "+-1", "--1", "1e", "1e39", "- 1"}) {
    EXPECT_EQ(ParseFloat(bad), std::nullopt) << bad;
  }
}

TEST(LexicalForms, Integers) {
  // The minimum is written as a subtraction because 9223372036854775808 without its sign does not
  // fit a signed 64-bit integer.
  EXPECT_EQ(FormatInt(-9'223'372'036'854'775'807 - 1), "-9223372036854775808");
  EXPECT_EQ(FormatUInt64(18'446'744'073'709'551'615u), "18446744073709551615");
  // This is 2^63 + 1, too large for int64_t and not exact in a double, so parsing by way of either
  // would fail here.
  EXPECT_EQ(ParseUInt64("9223372036854775809"), 9'223'372'036'854'775'809u);
  EXPECT_EQ(ParseUInt64(" 18446744073709551615 "), 18'446'744'073'709'551'615u);
  EXPECT_EQ(ParseInt32("+42"), 42);
  EXPECT_EQ(ParseInt32("-2147483648"), INT32_MIN);
  EXPECT_EQ(ParseInt32("\n2147483647\t"), INT32_MAX);
  for (const std::string_view bad : {"", "2147483648", "1.0", "1e3", "12a", "+-1", "+", "0x1F"}) {
    EXPECT_EQ(ParseInt32(bad), std::nullopt) << bad;
  }
  // A minus sign must not wrap round to a huge value, and 18446744073709551616 is 2^64, one past
  // the largest.
  for (const std::string_view bad : {"-1", "18446744073709551616", " ", "1 2"}) {
    EXPECT_EQ(ParseUInt64(bad), std::nullopt) << bad;
  }
}

TEST(LexicalForms, Booleans) {
  EXPECT_EQ(FormatBool(true), "true");
  EXPECT_EQ(FormatBool(false), "false");
  EXPECT_EQ(ParseBool(" true "), true);
  EXPECT_EQ(ParseBool("1"), true);
  EXPECT_EQ(ParseBool("false"), false);
  EXPECT_EQ(ParseBool("0"), false);
  for (const std::string_view bad : {"", "True", "yes", "2"}) EXPECT_EQ(ParseBool(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace platform::xmlrecord
