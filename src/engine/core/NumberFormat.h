#pragma once

#include <string>

// Number texts in the forms the game's screens print, independent of the locale.
namespace FormatNumber {

// At most seven significant digits, trailing zeros dropped, as a single-precision
// float prints by default: "41.2", "0.1", "-3", "1234567", "1E+07", "1.5E-05".
// Scientific form once the exponent is 7 or more or below -4 (two exponent digits at
// least); "NaN", "Infinity" and "-Infinity" for the special values; zero of either
// sign is "0".
std::string SevenSignificant(double value);

// A whole number with at least two digits: "05", "42", "123", "-05".
std::string TwoDigits(int value);

}  // namespace FormatNumber
