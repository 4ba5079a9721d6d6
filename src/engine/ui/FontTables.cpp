/*
 * Validates a TrueType file's structure before a parser follows its offsets, giving the first
 * problem as text and an empty string when none is found. ReadDirectory must run first, since it
 * fills the table map that Find searches. FontTablesProblem then requires the needed tables at
 * their least sizes, which lets the later checks read fixed header fields and compare the counts
 * found there with the table lengths. Offsets and sizes are kept in 64 bits so that sums of 32-bit
 * file values cannot wrap.
 */
#include "engine/ui/FontTables.h"

#include <map>
#include <optional>

namespace {

struct Table {
  uint64_t offset = 0;
  uint64_t length = 0;
};

class FontReader {
 public:
  explicit FontReader(std::span<const uint8_t> font) : font_(font) {}

  // Big-endian reads; zero past the end (callers check sizes first).
  uint32_t U16(uint64_t at) const { return at + 2 <= font_.size() ? (font_[at] << 8) | font_[at + 1] : 0; }
  // The two halves are joined high word first: bytes 00 01 00 00 read as 0x00010000.
  uint32_t U32(uint64_t at) const { return at + 4 <= font_.size() ? (U16(at) << 16) | U16(at + 2) : 0; }

  std::string ReadDirectory() {
    if (font_.size() < 12) return "expected a TrueType font (the file is too short for its table directory)";
    const uint32_t version = U32(0);
    if (version != 0x00010000 && version != 0x74727565 /* 'true' */) {
      return "expected a TrueType font with glyf outlines (not a collection, OpenType CFF or another file)";
    }
    const uint64_t count = U16(4);
    // Twelve header bytes, then 16 per entry: 9 tables need 156 bytes.
    if (12 + count * 16 > font_.size()) return "expected the table directory inside the file";
    for (uint64_t i = 0; i < count; ++i) {
      const uint64_t entry = 12 + i * 16;
      const std::string tag(reinterpret_cast<const char*>(&font_[entry]), 4);
      // An entry holds tag, checksum, offset and length, four bytes each; the checksum is not
      // verified.
      Table table{U32(entry + 8), U32(entry + 12)};
      if (table.offset + table.length > font_.size()) {
        return "expected table \"" + tag + "\" inside the file (it ends at byte " +
               std::to_string(table.offset + table.length) + " of " + std::to_string(font_.size()) + ")";
      }
      // If a tag occurs twice, the later entry replaces the earlier.
      tables_[tag] = table;
    }
    return {};
  }

  std::optional<Table> Find(const char* tag) const {
    auto it = tables_.find(tag);
    return it == tables_.end() ? std::nullopt : std::optional<Table>(it->second);
  }

 private:
  std::span<const uint8_t> font_;
  std::map<std::string, Table> tables_;
};

std::string Missing(const char* tag, uint64_t least) {
  return std::string("expected a \"") + tag + "\" table of at least " + std::to_string(least) + " bytes";
}

// Walks the glyph offsets, which must never decrease nor pass the end of glyf. There is one more
// than there are glyphs, since each glyph ends where the next begins.
std::string CheckGlyphPlaces(const FontReader& f, const Table& head, const Table& loca, const Table& glyf,
                             uint64_t glyphs) {
  const uint32_t format = f.U16(head.offset + 50);
  if (format > 1) return "expected a glyph index format of 0 or 1 in \"head\"";
  const uint64_t entrySize = format == 0 ? 2 : 4;
  if (loca.length < (glyphs + 1) * entrySize) return Missing("loca", (glyphs + 1) * entrySize);
  uint64_t previous = 0;
  for (uint64_t i = 0; i <= glyphs; ++i) {
    const uint64_t at = loca.offset + i * entrySize;
    // The short format stores half the offset, so 150 means byte 300.
    const uint64_t place = format == 0 ? uint64_t{f.U16(at)} * 2 : f.U32(at);
    // Equal neighbours pass: they mark a glyph with no outline, such as a space.
    if (place < previous || place > glyf.length) {
      return "expected glyph " + std::to_string(i) + " inside the \"glyf\" table";
    }
    previous = place;
  }
  return {};
}

// The first glyphs have 4-byte entries (advance and side bearing), the rest only a 2-byte bearing.
// With 3 long metrics and 10 glyphs the table needs 3 * 4 + 7 * 2 = 26 bytes.
std::string CheckMetrics(const FontReader& f, const Table& hhea, const Table& hmtx, uint64_t glyphs) {
  const uint64_t longMetrics = f.U16(hhea.offset + 34);
  if (longMetrics == 0) return "expected at least one horizontal metric in \"hhea\"";
  // Tested before subtracting, because unsigned values would wrap when there are more metrics than
  // glyphs.
  const uint64_t shortMetrics = glyphs > longMetrics ? glyphs - longMetrics : 0;
  const uint64_t least = longMetrics * 4 + shortMetrics * 2;
  return hmtx.length < least ? Missing("hmtx", least) : std::string();
}

// The length a character map subtable says it has, or 0 for a format stb_truetype skips.
uint64_t SubtableLength(const FontReader& f, uint64_t at, uint64_t room) {
  // One more than the room makes the caller reject a subtable too short for its header.
  if (room < 8) return room + 1;
  switch (f.U16(at)) {
    case 0:
    case 4:
    case 6: return f.U16(at + 2);
    case 12:
    case 13: return f.U32(at + 4);
    default: return 0;
  }
}

// The lengths the subtable's own counts need (segments, groups, the code range).
uint64_t SubtableNeeds(const FontReader& f, uint64_t at) {
  switch (f.U16(at)) {
    case 0: return 6 + 256;
    // Format 4 stores twice its segment count: a value of 20 means 10 segments, which need 16 + 10
    // * 8 = 96 bytes.
    case 4: return 16 + uint64_t{f.U16(at + 6) / 2} * 8;
    case 6: return 10 + uint64_t{f.U16(at + 8)} * 2;
    case 12:
    case 13: return 16 + uint64_t{f.U32(at + 12)} * 12;
    default: return 0;
  }
}

std::string CheckCharacterMaps(const FontReader& f, const Table& cmap) {
  if (cmap.length < 4) return Missing("cmap", 4);
  const uint64_t count = f.U16(cmap.offset + 2);
  if (cmap.length < 4 + count * 8) return Missing("cmap", 4 + count * 8);
  for (uint64_t i = 0; i < count; ++i) {
    const uint64_t offset = f.U32(cmap.offset + 4 + i * 8 + 4);
    const std::string which = "expected character map " + std::to_string(i) + " inside the \"cmap\" table";
    if (offset >= cmap.length) return which;
    const uint64_t at = cmap.offset + offset;
    const uint64_t room = cmap.length - offset;
    const uint64_t length = SubtableLength(f, at, room);
    // A skipped format gives 0 for both and passes. A count read past a short subtable cannot let
    // it through, as the fixed part of its need, 16 bytes for format 12, already exceeds the
    // stated length.
    if (length > room || SubtableNeeds(f, at) > length) return which;
  }
  return {};
}

std::string CheckKerning(const FontReader& f, const std::optional<Table>& kern) {
  // Kerning is optional, so a font with no such table, or with no subtables in it, passes.
  if (!kern || kern->length < 4 || f.U16(kern->offset + 2) < 1) return {};
  if (kern->length < 18) return Missing("kern", 18);
  // The pair count sits at byte 10 and pairs of 6 bytes start at 18, so 10 pairs need 78 bytes.
  // Only the first subtable is checked.
  const uint64_t least = 18 + uint64_t{f.U16(kern->offset + 10)} * 6;
  return kern->length < least ? Missing("kern", least) : std::string();
}

}  // namespace

std::string FontTablesProblem(std::span<const uint8_t> font) {
  FontReader f(font);
  if (std::string problem = f.ReadDirectory(); !problem.empty()) return problem;
  struct Needed {
    const char* tag;
    uint64_t least;
  };
  // The least sizes cover the fixed fields read later, such as byte 50 of head and byte 34 of
  // hhea. An empty glyf is allowed.
  for (const Needed& n : {Needed{"cmap", 4}, Needed{"head", 54}, Needed{"hhea", 36}, Needed{"hmtx", 4},
                          Needed{"maxp", 6}, Needed{"loca", 4}, Needed{"glyf", 0}}) {
    const std::optional<Table> table = f.Find(n.tag);
    if (!table || table->length < n.least) return Missing(n.tag, n.least);
  }
  const uint64_t glyphs = f.U16(f.Find("maxp")->offset + 4);
  // The list runs all four checks before the loop looks at the first result, so none may rely on
  // an earlier one having passed.
  for (const std::string& problem :
       {CheckGlyphPlaces(f, *f.Find("head"), *f.Find("loca"), *f.Find("glyf"), glyphs),
        CheckMetrics(f, *f.Find("hhea"), *f.Find("hmtx"), glyphs), CheckCharacterMaps(f, *f.Find("cmap")),
        CheckKerning(f, f.Find("kern"))}) {
    if (!problem.empty()) return problem;
  }
  return {};
}
