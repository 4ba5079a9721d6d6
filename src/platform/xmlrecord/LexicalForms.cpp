/*
 * Converts integers, floats and booleans to and from their XML Schema text forms. The parsers trim
 * XML whitespace and then accept only a complete match, giving nullopt for anything else; the
 * numeric ones also drop a leading plus. Numbers go through charconv in both directions, so the
 * locale has no influence.
 */
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/xmlrecord/XmlRecord.h"

namespace platform::xmlrecord {
namespace {

std::string_view TrimXmlWhitespace(std::string_view text) {
  constexpr std::string_view kWhitespace = " \t\r\n";
  const auto first = text.find_first_not_of(kWhitespace);
  if (first == std::string_view::npos) return {};
  // Once a first character is found a last one exists too: " 12\n" has them at 1 and 2, which
  // gives a length of 2.
  return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// XML Schema allows a leading '+', std::from_chars does not.
std::string_view WithoutPlus(std::string_view text) {
  // The plus goes only when a digit or point follows, so "+-5" keeps it and is refused by
  // from_chars instead of being read as -5.
  if (text.size() > 1 && text[0] == '+' && (IsDigit(text[1]) || text[1] == '.')) return text.substr(1);
  return text;
}

template <class Number, class... Format>
std::optional<Number> ParseWhole(std::string_view text, Format... format) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, format...);
  // Checking `stop` refuses trailing text such as "12abc"; the error code covers overflow, such as
  // "2147483648" for an int32_t.
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

template <class Number>
std::string FormatWith(Number value) {
  // The longest 64-bit integers take 20 characters and a float's shortest form takes fewer than
  // 32, so the conversion always fits.
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

}  // namespace

std::string FormatInt(int64_t value) { return FormatWith(value); }

std::string FormatUInt64(uint64_t value) { return FormatWith(value); }

std::string FormatFloat(float value) {
  // Handled first because to_chars would write "nan" and "inf"; after this an 'e' in the text can
  // only be the exponent mark.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  std::string text = FormatWith(value);
  // XmlSerializer writes the exponent mark in upper case ("1E-45").
  if (const auto mark = text.find('e'); mark != std::string::npos) text[mark] = 'E';
  return text;
}

std::string FormatBool(bool value) { return value ? "true" : "false"; }

std::optional<int32_t> ParseInt32(std::string_view text) {
  return ParseWhole<int32_t>(WithoutPlus(TrimXmlWhitespace(text)));
}

std::optional<uint64_t> ParseUInt64(std::string_view text) {
  return ParseWhole<uint64_t>(WithoutPlus(TrimXmlWhitespace(text)));
}

std::optional<float> ParseFloat(std::string_view text) {
  const std::string_view trimmed = TrimXmlWhitespace(text);
  if (trimmed == "INF" || trimmed == "+INF") return std::numeric_limits<float>::infinity();
  if (trimmed == "-INF") return -std::numeric_limits<float>::infinity();
  if (trimmed == "NaN") return std::numeric_limits<float>::quiet_NaN();
  const std::string_view number = WithoutPlus(trimmed);
  // from_chars would also take "inf", "nan" and "infinity", which are not XML Schema forms.
  const std::string_view mantissa = !number.empty() && number[0] == '-' ? number.substr(1) : number;
  if (mantissa.empty() || !(IsDigit(mantissa[0]) || mantissa[0] == '.')) return std::nullopt;
  return ParseWhole<float>(number, std::chars_format::general);
}

std::optional<bool> ParseBool(std::string_view text) {
  // The comparison is case-sensitive, so "True" gives nullopt.
  const std::string_view trimmed = TrimXmlWhitespace(text);
  if (trimmed == "true" || trimmed == "1") return true;
  if (trimmed == "false" || trimmed == "0") return false;
  return std::nullopt;
}

}  // namespace platform::xmlrecord
