/*
 * Parses an XML document into a flat list of name and text pairs, one for each element directly
 * under an expected root. Read has pugixml build the tree, refuses anything but a single root,
 * compares the root's name and deals with a nil root before it collects fields. Each failure
 * returns at once with a message and no fields.
 */
#include <pugixml.hpp>

#include <algorithm>

#include "platform/xmlrecord/XmlRecord.h"

namespace platform::xmlrecord {
namespace {

constexpr std::string_view kInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
// As a fragment, pugixml keeps text outside the root and a second root, so that they can be refused.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment;

ReadResult Failure(std::string error) { return ReadResult{false, false, {}, std::move(error)}; }

std::string Position(std::string_view xml, ptrdiff_t offset) {
  const auto end = std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(xml.size()));
  const auto before = xml.substr(0, static_cast<size_t>(end));
  const auto line = std::count(before.begin(), before.end(), '\n') + 1;
  const auto lineStart = before.rfind('\n');
  const auto column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

std::optional<std::string> MisplacedTopLevelContent(const pugi::xml_document& document) {
  int elements = 0;
  for (const pugi::xml_node node : document.children()) {
    // The counter moves only for element nodes, because the type test comes first in the
    // condition.
    if (node.type() == pugi::node_element && ++elements > 1) {
      return "a second top-level element <" + std::string{node.name()} + ">";
    }
    if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) && !IsBlank(node.value())) {
      return std::string{"text outside the root element"};
    }
  }
  if (elements == 0) return std::string{"no root element"};
  return std::nullopt;
}

// xsi:nil under whichever prefix the document binds to the schema-instance namespace.
bool IsNil(const pugi::xml_node root) {
  for (const pugi::xml_attribute declaration : root.attributes()) {
    const std::string_view name = declaration.name();
    if (!name.starts_with("xmlns:") || declaration.value() != kInstanceNamespace) continue;
    // Dropping the six characters of "xmlns:" leaves the prefix, so xmlns:xsi leads to "xsi:nil".
    // If that attribute is absent, pugixml returns an empty value, which ParseBool turns into
    // nullopt, and the search goes on with the next declaration.
    const std::string nilName = std::string{name.substr(6)} + ":nil";
    const auto nil = ParseBool(root.attribute(nilName.c_str()).value());
    if (nil.value_or(false)) return true;
  }
  return false;
}

// Joins the element's own text pieces, so a<![CDATA[b]]>c gives "abc"; text inside nested elements
// is left out.
std::string TextOf(const pugi::xml_node element) {
  std::string text;
  for (const pugi::xml_node node : element.children()) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
  }
  return text;
}

}  // namespace

ReadResult Read(std::string_view xml, std::string_view rootName) {
  pugi::xml_document document;
  // The encoding is fixed because RecordWriter's declaration says utf-16 while the buffer holds
  // UTF-8 bytes.
  const pugi::xml_parse_result parsed =
      document.load_buffer(xml.data(), xml.size(), kParseOptions, pugi::encoding_utf8);
  if (!parsed) return Failure(Position(xml, parsed.offset) + ": " + parsed.description());
  if (auto misplaced = MisplacedTopLevelContent(document)) return Failure("malformed document: " + *misplaced);

  const pugi::xml_node root = document.document_element();
  if (root.name() != rootName) {
    return Failure("the root element is <" + std::string{root.name()} + ">, expected <" + std::string{rootName} + ">");
  }
  // A nil root is a successful read without fields, whatever children it has.
  if (IsNil(root)) return ReadResult{true, true, {}, {}};

  ReadResult result{true, false, {}, {}};
  for (const pugi::xml_node child : root.children()) {
    // Fields keep document order and repeated names; an empty element yields a field with empty
    // text.
    if (child.type() == pugi::node_element) result.fields.push_back(Field{child.name(), TextOf(child)});
  }
  return result;
}

}  // namespace platform::xmlrecord
