/*
 * Checks text from font loading to the drawn quads: measuring, wrapping, alignment, caret places
 * and UTF-8 decoding. A text is laid out in a rect that a canvas update has to size first; asking
 * for its preferred height then brings its line layout up to date for the tests to read. Drawing
 * puts glyphs into an atlas texture belonging to the font, and that texture's revision number
 * shows whether a frame had to alter it.
 */
#include <algorithm>

#include "UiFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "platform/TempFolder.h"

namespace {

class TextFixture : public UiTest {
 protected:
  Text* MakeText(const std::string& s, glm::vec2 size, float fontSize = 20.0f) {
    Entity* e = Element("text", &canvas->entity(), {640, 360}, size);
    auto* t = e->Add<Text>();
    t->text = s;
    t->fontSize = fontSize;
    return t;
  }
  // Set up by its initialiser once the base fixture is constructed, so every test body finds the
  // canvas ready.
  Canvas* canvas = MakeCanvas();
};

TEST_F(TextFixture, DefaultFontLoadsFromTheAssets) {
  auto font = Font::Default();
  ASSERT_TRUE(font);
  EXPECT_EQ(font->path, Font::kDefaultAsset);
  // Both are offsets from the baseline with y upwards, so the descent is negative.
  EXPECT_GT(font->Ascent(20), 0.0f);
  EXPECT_LT(font->Descent(20), 0.0f);
}

TEST(TextFont, WithoutTheShippedFontTheSystemDejaVuStandsIn) {
  // Declared before the engine so that the folder outlives it. A plain TEST is used because this
  // engine needs its own options, and the machine must have DejaVu Sans installed.
  platform::testing::TempFolder emptyAssets;
  Engine engine(Engine::Options{emptyAssets.Path()});
  auto font = Font::Default();
  ASSERT_TRUE(font);
  EXPECT_EQ(font->name, "DejaVuSans");
  // Asking again must give the same font, not load another copy.
  EXPECT_EQ(Font::Default(), font);
}

TEST_F(TextFixture, BadFontBytesAreRefused) {
  std::string error;
  EXPECT_FALSE(Font::FromBytes({1, 2, 3, 4}, &error));
  EXPECT_EQ(error, "expected a TrueType font");
  EXPECT_FALSE(Font::FromBytes({}, &error));
}

// A world-space label hidden until the action shows it: glyphs prepared beforehand leave
// the font's atlas as it was on the frame it appears.
TEST_F(TextFixture, PreparedGlyphsLeaveTheAtlasAloneWhenAHiddenLabelAppears) {
  Canvas* world = MakeCanvas("Marker");
  world->renderMode = RenderMode::WorldSpace;
  Entity* label = Element("label", &world->entity(), {0, 0}, {200, 60});
  auto* text = label->Add<Text>();
  text->text = "+$735";
  text->fontSize = 43;
  world->entity().SetActive(false);
  Step();
  const Texture* atlas = Font::Default()->atlasTexture();
  // Taken after a frame with the label hidden, so it is the revision before any of the label's
  // glyphs are in the atlas.
  const uint64_t unprepared = atlas->revision();

  text->PrepareGlyphs();
  Step();
  const uint64_t prepared = atlas->revision();
  // Shows that preparing did write to the atlas; without this, the equality below could hold
  // because nothing was ever rasterised.
  EXPECT_NE(prepared, unprepared);
  world->entity().SetActive(true);
  Step();
  EXPECT_EQ(atlas->revision(), prepared);
}

// A counter on screen: its first draw rasterises the digits it may come to show, at the
// size it is drawn, so a new value later leaves the font's atlas as it was.
TEST_F(TextFixture, GlyphsAheadLetACounterChangeValueWithoutTouchingTheAtlas) {
  Text* counter = MakeText("0", {120, 60}, 37);
  counter->glyphsAhead = "0123456789";
  Step();
  const Texture* atlas = Font::Default()->atlasTexture();
  const uint64_t drawn = atlas->revision();
  for (const char* value : {"7", "48", "1930"}) {
    counter->SetText(value);
    Step();
    EXPECT_EQ(atlas->revision(), drawn) << value;
  }
  // The counter-check: with no glyphs ahead, a character not yet drawn must change the revision,
  // which proves that the loop above could have failed.
  counter->glyphsAhead.clear();
  counter->SetText("+");
  Step();
  EXPECT_NE(atlas->revision(), drawn);
}

TEST_F(TextFixture, PreferredWidthScalesWithSizeAndTakesTheWidestLine) {
  // The 10 x 10 rect is far narrower than the word, and the preferred width must take no notice of
  // it.
  Text* t = MakeText("Zombies", {10, 10});
  const float width = t->PreferredWidth();
  EXPECT_GT(width, 40.0f);
  t->fontSize = 40;
  EXPECT_NEAR(t->PreferredWidth(), 2 * width, 1e-3f);
  t->fontSize = 20;
  t->text = "Zom\nZombies  \nZo";
  EXPECT_NEAR(t->PreferredWidth(), width, 1e-3f) << "widest line, trailing spaces not counted";
  t->text = "";
  EXPECT_EQ(t->PreferredWidth(), 0.0f);
}

TEST_F(TextFixture, WrapsAtSpacesWithinTheRectAndBreaksOverlongWords) {
  Text* t = MakeText("one two three four five six", {120, 200});
  Canvas::ForceUpdateCanvases();
  // The height of the shorter text, kept to compare with the longer one.
  const float oneLine = t->PreferredHeight();
  t->text = "one two three four five six seven eight nine ten";
  // A reference to the text's own layout, so it shows each later rebuild without being fetched
  // again.
  const TextLayout& layout = t->layout();
  EXPECT_GT(t->PreferredHeight(), oneLine);
  ASSERT_GT(layout.lines().size(), 2u);
  for (const auto& line : layout.lines()) EXPECT_LE(line.width, 120.0f);
  // Every line but the last ends at a word boundary.
  for (size_t i = 0; i + 1 < layout.lines().size(); ++i) {
    // byteEnd is one past the line's last byte, and the space at a break stays with the line
    // before it.
    EXPECT_EQ(t->text[layout.lines()[i].byteEnd - 1], ' ');
  }
  t->text = std::string(40, 'W');
  // Called for its effect: it lays out the new text that the reference above then shows. Forty
  // letters without a space can only be broken inside the word.
  t->PreferredHeight();
  EXPECT_GT(layout.lines().size(), 3u);
  for (const auto& line : layout.lines()) EXPECT_LE(line.width, 120.0f);
}

TEST_F(TextFixture, OverflowKeepsOneLine) {
  Text* t = MakeText("one two three four five six seven", {60, 100});
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  Canvas::ForceUpdateCanvases();
  t->PreferredHeight();
  // The text is far wider than the 60-unit rect, but only wrapping would split it, and there is no
  // newline in it.
  EXPECT_EQ(t->layout().lines().size(), 1u);
  EXPECT_NEAR(t->layout().lines()[0].width, t->PreferredWidth(), 1e-3f);
}

struct AlignCase {
  TextAnchor anchor;
  int column;  // 0 left, 1 centre, 2 right
  int row;     // 0 top, 1 middle, 2 bottom
};

TEST_F(TextFixture, NineWayAlignmentPlacesTheBlockInTheRect) {
  const std::vector<AlignCase> cases = {
      {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 1, 0},  {TextAnchor::UpperRight, 2, 0},
      {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
      {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::LowerCenter, 1, 2},  {TextAnchor::LowerRight, 2, 2},
  };
  Text* t = MakeText("Hi", {300, 200});
  // One update is enough, since it gives the text its 300 x 200 rect and alignment does not change
  // that size.
  Canvas::ForceUpdateCanvases();
  for (const AlignCase& c : cases) {
    t->alignment = c.anchor;
    t->PreferredHeight();
    const auto& line = t->layout().lines()[0];
    const float expectedX = c.column == 0 ? 0 : c.column == 1 ? (300 - line.width) / 2 : 300 - line.width;
    EXPECT_NEAR(line.x, expectedX, 1e-3f);
    const float top = line.baseline + t->font->Ascent(20);
    const float bottom = line.baseline + t->font->Descent(20);
    // Layout y runs up from the rect's bottom, and top - bottom is the block's height. A block 24
    // high would have its top at 200, at (200 + 24) / 2 = 112, or at 24.
    const float expectedTop = c.row == 0 ? 200 : c.row == 1 ? (200 + top - bottom) / 2 : top - bottom;
    EXPECT_NEAR(top, expectedTop, 1e-3f);
  }
}

TEST_F(TextFixture, LineSpacingSpreadsLines) {
  Text* t = MakeText("a\nb", {300, 200});
  Canvas::ForceUpdateCanvases();
  t->PreferredHeight();
  // The first line has the higher baseline, so the gap is positive.
  const float gap = t->layout().lines()[0].baseline - t->layout().lines()[1].baseline;
  t->lineSpacing = 2.0f;
  t->PreferredHeight();
  EXPECT_NEAR(t->layout().lines()[0].baseline - t->layout().lines()[1].baseline, 2 * gap, 1e-3f);
}

TEST_F(TextFixture, DrawsOneGlyphQuadPerVisibleCharacterFromTheAtlas) {
  // The last two bytes are one character, é, so there are three visible glyphs of four vertices
  // each.
  Text* t = MakeText("A b\xC3\xA9", {300, 100});
  Step();
  const UiDrawList& list = canvas->drawList();
  EXPECT_EQ(list.vertices.size(), 3u * 4u) << "the space draws nothing";
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, t->font->atlasTexture());
  const Texture& atlas = *t->font->atlasTexture();
  EXPECT_GT(atlas.width(), 0);
  bool inked = false;
  // Reads the fourth byte of every four-byte pixel; one value above zero is enough.
  for (size_t i = 3; i < atlas.pixels().size(); i += 4) inked = inked || atlas.pixels()[i] > 0;
  EXPECT_TRUE(inked) << "the atlas upload holds the rasterised glyphs";
}

TEST_F(TextFixture, GlyphsRasteriseAtTheirOnScreenSize) {
  MakeText("H", {300, 100}, 20);
  Step();
  // Vertices 0 and 2 are opposite corners of the glyph's quad, so their y difference is its height
  // in pixels.
  const float small = canvas->drawList().vertices[2].position.y - canvas->drawList().vertices[0].position.y;
  SetScreen({2560, 1440});
  Step();
  const float large = canvas->drawList().vertices[2].position.y - canvas->drawList().vertices[0].position.y;
  // Twice the screen means twice the pixels per unit. The slack of about one pixel allows for
  // glyph bitmaps being whole pixels high.
  EXPECT_NEAR(large, 2 * small, 1.01f);
}

TEST_F(TextFixture, CaretPositionsRunAlongTheText) {
  Text* t = MakeText("ab\xC3\xA9", {300, 100});
  Canvas::ForceUpdateCanvases();
  const float start = t->CaretPosition(0).x;
  const float afterA = t->CaretPosition(1).x;
  // Caret positions are byte offsets: é takes two bytes, so the end is 4 and not 3.
  const float end = t->CaretPosition(4).x;
  EXPECT_LT(start, afterA);
  EXPECT_LT(afterA, end);
  EXPECT_NEAR(end - start, t->PreferredWidth(), 1e-3f);
}

TEST(Utf8, DecodesAndStepsOverMalformedBytesOneAtATime) {
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\xC3";
  std::vector<uint32_t> cps;
  // DecodeUtf8 moves at past what it read. It must advance even on a bad byte, or this loop would
  // never end.
  for (size_t at = 0; at < text.size();) cps.push_back(DecodeUtf8(text, at));
  // The characters start at bytes 0, 1, 3 and 6. The stray 0xFF at 10 and the cut-off 0xC3 at 11
  // each give one replacement character.
  EXPECT_EQ(cps, (std::vector<uint32_t>{'a', 0xE9, 0x20AC, 0x1F600, 0xFFFD, 0xFFFD}));
  EXPECT_EQ(PreviousCodepointStart(text, 3), 1u);
  EXPECT_EQ(PreviousCodepointStart(text, 10), 6u);
  EXPECT_EQ(NextCodepointStart(text, 1), 3u);
  EXPECT_EQ(CodepointCount(text), 6u);
  // A two-byte form of a character that fits in one byte, which UTF-8 forbids; only its first byte
  // is consumed.
  const std::string overlong = "\xC0\xAF";
  size_t at = 0;
  EXPECT_EQ(DecodeUtf8(overlong, at), 0xFFFDu);
  EXPECT_EQ(at, 1u);
}

}  // namespace
