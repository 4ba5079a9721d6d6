#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/TypeName.h"
#include "game/core/XmlFieldValue.h"
#include "platform/xmlrecord/XmlRecord.h"

// A plain record the XML form can carry: it lists its fields with VisitFields.
template <class T>
concept XmlFieldRecord = requires {
  T::VisitFields([](const char*, auto) {});
};

// The element-per-field XML form of plain records: the root is named after the
// type, one child per field in the record's order, values in their XML Schema
// lexical forms.
class Helper {
 public:
  template <XmlFieldRecord T>
  static std::string Serialize(const T& toSerialize) {
    std::vector<platform::xmlrecord::Field> fields;
    T::VisitFields([&](const char* name, auto member) {
      using Member = std::remove_cvref_t<decltype(toSerialize.*member)>;
      fields.push_back({name, XmlFieldValue<Member>::Format(toSerialize.*member)});
    });
    return platform::xmlrecord::Write(TypeName<T>(), fields);
  }

  // The record the text holds. Elements are matched by name: a missing one keeps
  // the field's default and an unknown one is ignored; of a field given twice the
  // later value wins, and `warnings` gets a line saying so. Empty for a null root
  // (`problem` left empty) and for text that is not an XML form of T (`problem`
  // then says what is wrong); never throws.
  template <XmlFieldRecord T>
  static std::optional<T> Deserialize(std::string_view toDeserialize, std::string* problem = nullptr,
                                      std::vector<std::string>* warnings = nullptr) {
    const platform::xmlrecord::ReadResult read = platform::xmlrecord::Read(toDeserialize, TypeName<T>());
    if (!read.ok) return Fail<T>(problem, read.error);
    if (read.nullRoot) return std::nullopt;
    T record{};
    std::set<std::string_view> seen;
    for (const platform::xmlrecord::Field& field : read.fields) {
      std::string error = ReadField(record, field);
      if (!error.empty()) return Fail<T>(problem, error);
      if (!seen.insert(field.name).second && warnings) {
        warnings->push_back("<" + field.name + "> appears more than once; the later value \"" + Excerpt(field.text) +
                            "\" is used");
      }
    }
    return record;
  }

 private:
  template <class T>
  static std::optional<T> Fail(std::string* problem, std::string error) {
    if (problem) *problem = std::move(error);
    return std::nullopt;
  }

  static std::string Excerpt(const std::string& text) {
    constexpr size_t kShown = 40;
    return text.size() <= kShown ? text : text.substr(0, kShown) + "...";
  }

  // Sets the field the element names, if any; the error text when its value does not parse.
  template <class T>
  static std::string ReadField(T& record, const platform::xmlrecord::Field& field) {
    std::string error;
    bool matched = false;
    T::VisitFields([&](const char* name, auto member) {
      if (matched || field.name != name) return;
      matched = true;
      using Member = std::remove_cvref_t<decltype(record.*member)>;
      if (const auto value = XmlFieldValue<Member>::Parse(field.text)) {
        record.*member = *value;
      } else {
        error =
            "<" + field.name + "> holds \"" + Excerpt(field.text) + "\", expected " + XmlFieldValue<Member>::expected;
      }
    });
    return error;
  }
};
