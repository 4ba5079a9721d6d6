/*
 * Checks that damaged font bytes are refused with an error, and that the default font still loads
 * when the shipped file is damaged. Both tests start from the real font's bytes and spoil a copy
 * in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiTypes.h"
#include "platform/TempFolder.h"
#include "platform/files/Files.h"

namespace {

std::vector<uint8_t> ShippedFont() {
  // Assets::Resolve needs a running engine; this one ends on return, before a test starts its own.
  // The check is EXPECT because ASSERT cannot be used in a function that returns a value.
  Engine onTheShippedAssets;
  auto bytes = platform::files::ReadBytes(Assets::Resolve(Font::kDefaultAsset));
  EXPECT_TRUE(bytes);
  return bytes ? *bytes : std::vector<uint8_t>{};
}

TEST(FontFallback, DamagedFontsAreRefused) {
  std::vector<uint8_t> truncated = ShippedFont();
  truncated.resize(2000);
  std::vector<uint8_t> collectionTag = ShippedFont();
  std::copy_n("ttcf", 4, collectionTag.begin());
  for (const auto& font : {truncated, std::vector<uint8_t>(truncated.begin(), truncated.begin() + 8), collectionTag}) {
    std::string error;
    EXPECT_EQ(Font::FromBytes(font, &error), nullptr) << font.size() << " bytes";
    EXPECT_EQ(error, "expected a TrueType font");
  }
}

TEST(FontFallback, ADamagedShippedFontGivesWayToTheSystemDejaVu) {
  platform::testing::TempFolder assets;
  std::filesystem::create_directories(assets.Path() / "fonts");
  std::vector<uint8_t> truncated = ShippedFont();
  truncated.resize(2000);
  // The spoiled copy must be in place before the engine opens on this folder and Font::Default()
  // looks for it.
  ASSERT_TRUE(platform::files::WriteBytesAtomic(assets.Path() / Font::kDefaultAsset, truncated));
  Engine engine(Engine::Options{assets.Path()});
  RegisterUiTypes();
  LogCapture log;
  auto font = Font::Default();
  ASSERT_TRUE(font);
  EXPECT_EQ(font->name, "DejaVuSans");
  EXPECT_GT(font->Advance(font->GlyphIndex('Z'), 20), 0.0f);
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines()[0].text.find("fonts/DejaVuSans.ttf: /: expected a TrueType font"), std::string::npos)
      << log.Lines()[0].text;
}

}  // namespace
