#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text layer of the player record: the element-per-field XML that .NET's XmlSerializer writes
// for a plain record, and the XML Schema lexical forms of its field values. The game maps its own
// record's fields onto `Field`s.
namespace platform::xmlrecord {

struct Field {
  std::string name;
  std::string text;
  friend bool operator==(const Field&, const Field&) = default;
};

// The whole document: declaration line, root `rootName` with the xsi and xsd namespace declarations,
// one child per field in order, each on its own line indented two spaces, "\n" line ends and no
// newline after the closing root tag. An empty text is written `<name />`, no fields `<root ... />`,
// as XmlSerializer does.
std::string Write(std::string_view rootName, const std::vector<Field>& fields);

struct ReadResult {
  bool ok = false;
  bool nullRoot = false;  // the root carries xsi:nil="true"
  std::vector<Field> fields;
  std::string error;  // what is wrong and where, when !ok
};

// Accepts any well-formed document whose root is `rootName`. The text is taken as already decoded:
// the declared encoding is ignored. Fields are the root's child elements in document order.
ReadResult Read(std::string_view xml, std::string_view rootName);

// XML Schema lexical forms; independent of the process locale.
std::string FormatInt(int64_t value);
std::string FormatUInt64(uint64_t value);
// Shortest text that reads back to the same float (0.06f -> "0.06"); "INF", "-INF", "NaN".
std::string FormatFloat(float value);
std::string FormatBool(bool value);

// Each accepts surrounding XML whitespace and a leading '+'; nullopt for anything else malformed or
// out of range.
std::optional<int32_t> ParseInt32(std::string_view text);
std::optional<uint64_t> ParseUInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);  // also INF, -INF, NaN and exponents
std::optional<bool> ParseBool(std::string_view text);    // "true", "false", "1", "0"

}  // namespace platform::xmlrecord
