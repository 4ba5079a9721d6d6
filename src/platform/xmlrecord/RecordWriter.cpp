#include "platform/xmlrecord/XmlRecord.h"

namespace platform::xmlrecord {
namespace {

constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="utf-16"?>)";
constexpr std::string_view kNamespaces =
    R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema")";

void AppendHexReference(std::string& xml, unsigned char c) {
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  xml += "&#x";
  if (c >= 0x10) xml += kHexDigits[c >> 4];
  xml += kHexDigits[c & 0xF];
  xml += ';';
}

// A carriage return is written as a reference so that parsing does not fold it into a line feed.
// Other control characters cannot appear in XML 1.0 at all; they are kept as references too, which
// this reader (pugixml) restores, rather than losing them.
void AppendEscaped(std::string& xml, std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&': xml += "&amp;"; break;
      case '<': xml += "&lt;"; break;
      case '>': xml += "&gt;"; break;
      case '\t':
      case '\n': xml += c; break;
      default:
        if (byte < 0x20) {
          AppendHexReference(xml, byte);
        } else {
          xml += c;
        }
    }
  }
}

}  // namespace

std::string Write(std::string_view rootName, const std::vector<Field>& fields) {
  std::string xml;
  xml.reserve(kDeclaration.size() + kNamespaces.size() + 2 * rootName.size() + 32 * fields.size() + 16);
  xml += kDeclaration;
  xml += "\n<";
  xml += rootName;
  xml += kNamespaces;
  if (fields.empty()) {
    xml += " />";
    return xml;
  }
  xml += '>';
  for (const Field& field : fields) {
    xml += "\n  <";
    xml += field.name;
    if (field.text.empty()) {
      xml += " />";
      continue;
    }
    xml += '>';
    AppendEscaped(xml, field.text);
    xml += "</";
    xml += field.name;
    xml += '>';
  }
  xml += "\n</";
  xml += rootName;
  xml += '>';
  return xml;
}

}  // namespace platform::xmlrecord
