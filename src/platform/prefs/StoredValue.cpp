/*
 * Describes a stored preference value, as the name of its kind or as text, by visiting the variant
 * with one lambda per alternative.
 */
#include <charconv>
#include <string>

#include "platform/prefs/PreferenceStore.h"

namespace platform {
namespace {

// Pulls the call operators of several lambdas into one object, so that overload resolution picks
// the handler for the alternative held.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};
// Spelt out for clang 14 (the fuzz build), which does not deduce an aggregate's arguments.
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

std::string_view KindName(const StoredValue& value) {
  return std::visit(Overloaded{[](int32_t) { return std::string_view{"an integer"}; },
                               [](float) { return std::string_view{"a float"}; },
                               [](const std::string&) { return std::string_view{"text"}; }},
                    value);
}

std::string ValueText(const StoredValue& value) {
  return std::visit(Overloaded{[](int32_t number) { return std::to_string(number); },
                               [](float number) {
                                 // Without a precision, to_chars writes the shortest digits that
                                 // read back as the same float, so 0.1f gives "0.1". It adds no
                                 // terminator, hence the end pointer.
                                 char digits[32];
                                 const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
                                 return std::string(digits, end);
                               },
                               [](const std::string& text) { return text; }},
                    value);
}

}  // namespace platform
