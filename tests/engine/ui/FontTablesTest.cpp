/*
 * Damages single fields of a real font file and checks that the table check names the problem and
 * that Font::FromBytes refuses the same bytes with the same message. The helpers work on the raw
 * file: EntryOf finds a table's directory entry, OffsetOf turns it into the table's position, and
 * the write functions overwrite a field there. The last test takes the failure through to the
 * default font, which must then come from the system.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontTables.h"
#include "engine/ui/UiTypes.h"
#include "platform/TempFolder.h"
#include "platform/files/Files.h"

namespace {

std::vector<uint8_t> ShippedFont() {
  Engine onTheShippedAssets;
  auto bytes = platform::files::ReadBytes(Assets::Resolve(Font::kDefaultAsset));
  EXPECT_TRUE(bytes);
  return bytes ? *bytes : std::vector<uint8_t>{};
}

// Font files store numbers with the highest byte first, so the value is assembled by hand whatever
// the byte order of the machine. The caller must leave four bytes after the position.
uint32_t ReadU32(const std::vector<uint8_t>& f, size_t at) {
  return (uint32_t{f[at]} << 24) | (uint32_t{f[at + 1]} << 16) | (uint32_t{f[at + 2]} << 8) | f[at + 3];
}
void WriteU32(std::vector<uint8_t>& f, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}
void WriteU16(std::vector<uint8_t>& f, size_t at, uint32_t v) {
  f[at] = static_cast<uint8_t>(v >> 8);
  f[at + 1] = static_cast<uint8_t>(v);
}
// The directory entry of a table (tag, checksum, offset, length).
size_t EntryOf(const std::vector<uint8_t>& f, const char* tag) {
  // The table count sits in bytes 4 and 5, and 16-byte entries follow from byte 12, so the third
  // entry starts at 12 + 2 * 16 = 44.
  const size_t count = (f[4] << 8) | f[5];
  for (size_t i = 0; i < count; ++i) {
    if (std::equal(tag, tag + 4, f.begin() + 12 + i * 16)) return 12 + i * 16;
  }
  // This marks the test as failed but does not stop it, so the caller carries on with 0.
  ADD_FAILURE() << "no table " << tag;
  return 0;
}
size_t OffsetOf(const std::vector<uint8_t>& f, const char* tag) { return ReadU32(f, EntryOf(f, tag) + 8); }

// The untouched font must pass; otherwise the refusals below could not be put down to the damage.
TEST(FontTables, TheShippedFontIsSound) { EXPECT_EQ(FontTablesProblem(ShippedFont()), ""); }

// Each damage would have stb_truetype read outside the file.
TEST(FontTables, DamagedFontsAreRefusedBeforeUse) {
  struct Damage {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> apply;
    const char* problem;
  };
  // An entry holds the offset at +8 and the length at +12, so the glyf and head cases alter the
  // length alone. The loca, hhea, maxp and cmap cases change a field inside the table itself, and
  // the directory stays valid. The last string of a case is a fragment that the message must
  // contain.
  for (const Damage& d : std::vector<Damage>{
           {"truncated", [](auto& f) { f.resize(2000); }, "inside the file"},
           {"too short", [](auto& f) { f.resize(8); }, "too short"},
           {"table past the end", [](auto& f) { WriteU32(f, EntryOf(f, "glyf") + 12, 0x7fffffff); }, "\"glyf\""},
           {"no cmap", [](auto& f) { std::copy_n("xxxx", 4, f.begin() + EntryOf(f, "cmap")); }, "\"cmap\" table"},
           {"short head", [](auto& f) { WriteU32(f, EntryOf(f, "head") + 12, 20); }, "\"head\" table of at least 54"},
           {"glyph outside glyf",
            [](auto& f) { WriteU32(f, OffsetOf(f, "loca") + 8, 0x7ffffff0); }, "inside the \"glyf\" table"},
           {"no metrics", [](auto& f) { WriteU16(f, OffsetOf(f, "hhea") + 34, 0); }, "horizontal metric"},
           {"more glyphs than metrics",
            [](auto& f) { WriteU16(f, OffsetOf(f, "maxp") + 4, 0xffff); }, "expected"},
           {"character map outside cmap",
            [](auto& f) { WriteU32(f, OffsetOf(f, "cmap") + 8, 0x00ffffff); }, "character map 0"},
           {"a collection", [](auto& f) { std::copy_n("ttcf", 4, f.begin()); }, "not a collection"},
       }) {
    // A fresh copy for each case keeps one damage from hiding another.
    std::vector<uint8_t> font = ShippedFont();
    d.apply(font);
    const std::string problem = FontTablesProblem(font);
    EXPECT_NE(problem.find(d.problem), std::string::npos) << d.name << ": \"" << problem << "\"";
    std::string error;
    EXPECT_EQ(Font::FromBytes(font, &error), nullptr) << d.name;
    EXPECT_EQ(error, problem) << d.name;
  }
}

TEST(FontTables, ADamagedShippedFontGivesWayToTheSystemDejaVu) {
  platform::testing::TempFolder assets;
  std::filesystem::create_directories(assets.Path() / "fonts");
  std::vector<uint8_t> truncated = ShippedFont();
  truncated.resize(2000);
  ASSERT_TRUE(platform::files::WriteBytesAtomic(assets.Path() / Font::kDefaultAsset, truncated));
  Engine engine(Engine::Options{assets.Path()});
  RegisterUiTypes();
  // Capturing must begin before Font::Default(), since the load failure is logged during that
  // call.
  LogCapture log;
  auto font = Font::Default();
  ASSERT_TRUE(font);
  EXPECT_EQ(font->name, "DejaVuSans");
  EXPECT_GT(font->Advance(font->GlyphIndex('Z'), 20), 0.0f);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines()[0].text.find("fonts/DejaVuSans.ttf: /: expected table"), std::string::npos)
      << log.Lines()[0].text;
}

}  // namespace
