/*
 * Converts stored field values to and from XML text, with one specialization for each supported
 * type. Format turns a value into text, Parse returns an optional that is empty when the text is
 * not a valid value, and `expected` is the phrase that names what should have been there. The
 * primary template is declared without a body, so using a type that has no specialization stops
 * the build instead of writing a wrong form.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xmlrecord/XmlRecord.h"

// The XML Schema lexical form of each field type a stored record may hold, with
// what a reader expects when the text does not parse.
template <class M>
struct XmlFieldValue;

template <>
struct XmlFieldValue<int32_t> {
  static constexpr const char* expected = "a 32-bit whole number";
  static std::string Format(int32_t value) { return platform::xmlrecord::FormatInt(value); }
  static std::optional<int32_t> Parse(std::string_view text) { return platform::xmlrecord::ParseInt32(text); }
};

// Tick counts need this width: at 100 ns a tick, 32 bits are used up after about 430 seconds.
template <>
struct XmlFieldValue<uint64_t> {
  static constexpr const char* expected = "an unsigned 64-bit whole number";
  static std::string Format(uint64_t value) { return platform::xmlrecord::FormatUInt64(value); }
  static std::optional<uint64_t> Parse(std::string_view text) { return platform::xmlrecord::ParseUInt64(text); }
};

template <>
struct XmlFieldValue<float> {
  static constexpr const char* expected = "a 32-bit floating-point number";
  static std::string Format(float value) { return platform::xmlrecord::FormatFloat(value); }
  static std::optional<float> Parse(std::string_view text) { return platform::xmlrecord::ParseFloat(text); }
};

template <>
struct XmlFieldValue<bool> {
  static constexpr const char* expected = "true or false";
  static std::string Format(bool value) { return platform::xmlrecord::FormatBool(value); }
  static std::optional<bool> Parse(std::string_view text) { return platform::xmlrecord::ParseBool(text); }
};
