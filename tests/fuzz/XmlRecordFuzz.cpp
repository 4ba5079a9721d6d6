// The player record on arbitrary bytes: the XML reader, the lexical parsers of
// field values and the game's record reader, with the round trips the save path
// relies on (what was read writes back to the same fields, a parsed value formats
// back to itself, a record read writes back to text that reads to the same record).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "game/core/Helper.h"
#include "game/core/SaveState.h"
#include "platform/xmlrecord/XmlRecord.h"

namespace xml = platform::xmlrecord;

namespace {

constexpr std::string_view kRootName = "SaveState";

void Require(bool holds) {
  if (!holds) std::abort();
}

bool SameFloat(float a, float b) {
  if (std::isnan(a)) return std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

void ParseEveryForm(std::string_view text) {
  if (const auto value = xml::ParseInt32(text)) Require(xml::ParseInt32(xml::FormatInt(*value)) == value);
  if (const auto value = xml::ParseUInt64(text)) Require(xml::ParseUInt64(xml::FormatUInt64(*value)) == value);
  if (const auto value = xml::ParseFloat(text)) {
    const auto again = xml::ParseFloat(xml::FormatFloat(*value));
    Require(again && SameFloat(*again, *value));
  }
  if (const auto value = xml::ParseBool(text)) Require(xml::ParseBool(xml::FormatBool(*value)) == value);
}

void ReadAsSaveState(std::string_view text) {
  std::string problem;
  const auto record = Helper::Deserialize<SaveState>(text, &problem);
  if (!record) return;
  const std::string written = Helper::Serialize(*record);
  const auto reread = Helper::Deserialize<SaveState>(written);
  Require(reread && Helper::Serialize(*reread) == written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ParseEveryForm(text);
  ReadAsSaveState(text);

  const xml::ReadResult read = xml::Read(text, kRootName);
  Require(read.ok || !read.error.empty());
  if (!read.ok || read.nullRoot) return 0;
  for (const xml::Field& field : read.fields) ParseEveryForm(field.text);

  const xml::ReadResult reread = xml::Read(xml::Write(kRootName, read.fields), kRootName);
  Require(reread.ok && !reread.nullRoot && reread.fields == read.fields);
  return 0;
}
