/*
 * Checks number-to-text conversion against exact strings, for general values at seven significant
 * digits and for integers padded to two digits.
 */
#include "engine/core/NumberFormat.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(NumberFormat, SevenSignificantDigitsAsAFloatPrints) {
  struct Case {
    double value;
    const char* text;
  };
  // Rounding comes before the choice of form: 9999999.5 rounds to 10000000 at seven digits and so
  // prints as 1E+07, while 1234567 stays plain. Negative zero loses its sign.
  for (const Case& c :
       {Case{41.2f, "41.2"}, Case{0.1f, "0.1"}, Case{1e7f, "1E+07"}, Case{-3.0, "-3"}, Case{1234567.0, "1234567"},
        Case{12345678.0, "1.234568E+07"}, Case{9999999.5, "1E+07"}, Case{0.0001, "0.0001"}, Case{0.00001, "1E-05"},
        Case{1.5e-5, "1.5E-05"}, Case{123.456789, "123.4568"}, Case{1e21, "1E+21"}, Case{1e-100, "1E-100"},
        Case{-0.0, "0"}, Case{2.5e-45, "2.5E-45"}, Case{std::numeric_limits<double>::quiet_NaN(), "NaN"},
        Case{std::numeric_limits<double>::infinity(), "Infinity"},
        Case{-std::numeric_limits<double>::infinity(), "-Infinity"}}) {
    EXPECT_EQ(FormatNumber::SevenSignificant(c.value), c.text) << c.value;
  }
}

TEST(NumberFormat, TwoDigitFields) {
  EXPECT_EQ(FormatNumber::TwoDigits(0), "00");
  EXPECT_EQ(FormatNumber::TwoDigits(5), "05");
  EXPECT_EQ(FormatNumber::TwoDigits(42), "42");
  EXPECT_EQ(FormatNumber::TwoDigits(123), "123");
  EXPECT_EQ(FormatNumber::TwoDigits(-5), "-05");
  // The smallest int has no positive counterpart in int, so its sign cannot be split off by plain
  // negation.
  EXPECT_EQ(FormatNumber::TwoDigits(std::numeric_limits<int>::min()), "-2147483648");
}

}  // namespace
