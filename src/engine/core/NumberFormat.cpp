/*
 * Builds number texts by hand from rounded decimal digits, so the locale's decimal point never
 * appears. SevenSignificant rounds first and then picks fixed or scientific form from the rounded
 * exponent: 9999999.6 rounds up to exponent 7 and prints as "1E+07".
 */
#include "engine/core/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace FormatNumber {

namespace {

constexpr int kSignificantDigits = 7;

struct Decimal {
  bool negative;
  std::string digits;  // significant digits, trailing zeros dropped, at least one
  int exponent;        // of the first digit
};

// Rounds to seven significant digits; printf's %e is locale-independent for digits
// and exponent, and the point it prints is skipped.
Decimal RoundToSeven(double value) {
  char text[32];
  // One digit stands before the point, hence the minus one. 41.2 prints as "4.120000e+01", which
  // leaves digits "412" and exponent 1.
  std::snprintf(text, sizeof text, "%.*e", kSignificantDigits - 1, std::fabs(value));
  const std::string_view view(text);
  const size_t e = view.find('e');
  Decimal d{std::signbit(value), {}, std::atoi(text + e + 1)};
  for (char c : view.substr(0, e)) {
    if (c >= '0' && c <= '9') d.digits += c;
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Digits "15" with exponent -5 give "1.5E-05".
std::string Scientific(const Decimal& d) {
  std::string text = d.digits.substr(0, 1);
  if (d.digits.size() > 1) text += "." + d.digits.substr(1);
  const int magnitude = std::abs(d.exponent);
  text += d.exponent < 0 ? "E-" : "E+";
  if (magnitude < 10) text += '0';
  return text + std::to_string(magnitude);
}

// Digits "123" with exponent -3 give "0.00123"; "12" with exponent 3 is padded to "1200"; "412"
// with exponent 1 is split into "41.2".
std::string Fixed(const Decimal& d) {
  if (d.exponent < 0) return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
  const size_t whole = static_cast<size_t>(d.exponent) + 1;
  if (d.digits.size() <= whole) return d.digits + std::string(whole - d.digits.size(), '0');
  return d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

}  // namespace

std::string SevenSignificant(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Returns before the sign is looked at, so negative zero gets no minus.
  if (value == 0.0) return "0";
  const Decimal d = RoundToSeven(value);
  const bool scientific = d.exponent >= kSignificantDigits || d.exponent < -4;
  return (d.negative ? "-" : "") + (scientific ? Scientific(d) : Fixed(d));
}

std::string TwoDigits(int value) {
  // Widened first, because the magnitude of the lowest int does not fit in an int.
  const long long magnitude = std::llabs(static_cast<long long>(value));
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(0, 1, '0');
  return (value < 0 ? "-" : "") + digits;
}

}  // namespace FormatNumber
