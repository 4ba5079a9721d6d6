/*
 * Tests textures, the sprites cut from them and the UI quad batches that use them. Images are
 * encoded in memory, or damaged on purpose, and passed to the decoder; a refusal must return null
 * and give its reason in the error string. Loading through Assets reads fixture files instead and
 * reports a bad one by throwing ContentError.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDraw.h"

namespace {

std::filesystem::path Fixtures() { return std::filesystem::path(DR_SOURCE_DIR) / "tests/engine/render/fixtures"; }

// stb hands over the encoded file through this callback, possibly in several pieces, so each call
// adds to the end of the vector.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

TEST(TextureTest, DecodedImagesKeepTheBottomRowFirst) {
  // PNG rows run top to bottom: red on top, blue below.
  const uint8_t topDown[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  std::vector<uint8_t> png;
  // The last argument is the row stride: 2 pixels * 4 bytes = 8.
  ASSERT_TRUE(stbi_write_png_to_func(Append, &png, 2, 2, 4, topDown, 8));
  std::string error;
  auto texture = Texture::Decode(png, &error);
  ASSERT_TRUE(texture) << error;
  EXPECT_EQ(texture->width(), 2);
  EXPECT_EQ(texture->height(), 2);
  // Row 0 is the bottom of the picture, so the blue row written last comes first here.
  EXPECT_EQ(texture->PixelAt(0, 0), glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(texture->PixelAt(1, 1), glm::vec4(1, 0, 0, 1));
}

TEST(TextureTest, DamagedImageDataIsRefusedWithAReason) {
  std::string error;
  EXPECT_EQ(Texture::Decode({}, &error), nullptr);
  EXPECT_FALSE(error.empty());
  // Starts like a PNG but departs from the signature after four bytes.
  std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(Texture::Decode(junk, &error), nullptr);
  EXPECT_THAT(error, ::testing::HasSubstr("PNG or JPEG"));
}

TEST(TextureTest, AnImageClaimingMoreThanTheLargestSideIsRefusedBeforeDecoding) {
  // A PNG signature and header claiming 4 x 8193 pixels, with no pixel data at all.
  const uint32_t height = Texture::kMaxDecodedSide + 1;
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0, 4};
  // PNG stores numbers high byte first: 8193 is 0x2001, so the bytes pushed are 0, 0, 0x20, 0x01.
  for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<uint8_t>(height >> shift));
  // The checksum covers the height, so a change to kMaxDecodedSide needs new checksum bytes here
  // and a new size in the expected message.
  png.insert(png.end(), {8, 2, 0, 0, 0, 0xb9, 0xe3, 0xa1, 0x06});  // ... and its checksum
  std::string error;
  EXPECT_EQ(Texture::Decode(png, &error), nullptr);
  EXPECT_THAT(error, ::testing::HasSubstr("4x8193"));
}

TEST(TextureTest, FormatsOtherThanPngAndJpegAreRefused) {
  const uint8_t grey[2 * 2 * 3] = {};
  std::vector<uint8_t> bmp;
  ASSERT_TRUE(stbi_write_bmp_to_func(Append, &bmp, 2, 2, 3, grey));
  // The body is 2 * 2 pixels * 3 bytes = 12 zero bytes, so the size is right and only the format
  // is left to refuse.
  const std::string ppm = "P6 2 2 255\n" + std::string(12, '\0');
  for (const std::vector<uint8_t>& image : {bmp, std::vector<uint8_t>(ppm.begin(), ppm.end())}) {
    std::string error;
    EXPECT_EQ(Texture::Decode(image, &error), nullptr);
    EXPECT_THAT(error, ::testing::HasSubstr("PNG or JPEG"));
  }
}

TEST(TextureTest, PixelsOfTheWrongSizeBecomeOneWhitePixel) {
  // 4 x 4 pixels need 64 bytes; 10 do not fit, and the result is a usable 1 x 1 white texture
  // rather than null.
  auto texture = Texture::FromPixels(4, 4, std::vector<uint8_t>(10, 0));
  EXPECT_EQ(texture->width(), 1);
  EXPECT_EQ(texture->PixelAt(0, 0), glm::vec4(1.0f));
  const uint64_t before = texture->revision();
  texture->SetPixels(1, 1, {1, 2, 3, 4});
  EXPECT_GT(texture->revision(), before) << "new pixels re-upload on the next draw";
}

TEST(TextureTest, ProceduralPatterns) {
  // Two cells across 8 pixels make each 4 wide: x = 4 is in the second cell, and (4, 4) has moved
  // one cell both ways, back to the first colour.
  auto checker = Texture::Checker(8, 2, {1, 1, 1, 1}, {0, 0, 0, 1});
  EXPECT_EQ(checker->PixelAt(0, 0), glm::vec4(1.0f));
  EXPECT_EQ(checker->PixelAt(4, 0), glm::vec4(0, 0, 0, 1));
  EXPECT_EQ(checker->PixelAt(4, 4), glm::vec4(1.0f));
  auto noise = Texture::Noise(32, 4, {0, 0, 0, 1}, {1, 1, 1, 1}, 3);
  float low = 1, high = 0;
  for (int i = 0; i < 32; ++i) {
    low = std::min(low, noise->PixelAt(i, i).r);
    high = std::max(high, noise->PixelAt(i, i).r);
  }
  EXPECT_GT(high - low, 0.2f);
  EXPECT_EQ(noise->PixelAt(0, 5), noise->PixelAt(0, 5));
}

class TextureAssetTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterRenderTypes(); }
  Engine engine_{Engine::Options{Fixtures()}};
};

TEST_F(TextureAssetTest, LoadsImagesAndDescribedTextures) {
  auto image = Assets::Load<Texture>("textures/two_by_one.png");
  EXPECT_EQ(image->width(), 2);
  EXPECT_EQ(image->height(), 1);
  auto checker = Assets::Load<Texture>("textures/checker.json");
  EXPECT_EQ(checker->width(), 16);
  EXPECT_EQ(checker->filter, Texture::Filter::Nearest);
  EXPECT_EQ(checker->wrap, Texture::Wrap::Clamp);
  EXPECT_EQ(checker->PixelAt(0, 0), glm::vec4(1, 0, 0, 1));
  auto described = Assets::Load<Texture>("textures/described_image.json");
  EXPECT_EQ(described->width(), 2);
  EXPECT_FALSE(described->mipmaps);
}

TEST_F(TextureAssetTest, BadTextureFilesNameTheProblem) {
  try {
    Assets::Load<Texture>("textures/misspelt.json");
    FAIL() << "expected a content error";
  } catch (const ContentError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("misspelt.json"));
    EXPECT_THAT(e.what(), ::testing::HasSubstr("colours"));
  }
  try {
    Assets::Load<Texture>("textures/unknown_pattern.json");
    FAIL() << "expected a content error";
  } catch (const ContentError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("/pattern"));
  }
  EXPECT_THROW(Assets::Load<Texture>("textures/not_an_image.png"), ContentError);
}

TEST_F(TextureAssetTest, SpritesMapTheirPixelRectToTextureCoordinates) {
  auto sprite = Assets::Load<Sprite>("sprites/corner.json");
  ASSERT_TRUE(sprite->texture);
  EXPECT_EQ(sprite->texture->width(), 16);
  EXPECT_EQ(sprite->size(), glm::vec2(8, 4));
  // The rect spans x 8 to 16 and y 0 to 4 in a 16 x 16 texture: 8 / 16 = 0.5 and 4 / 16 = 0.25.
  EXPECT_EQ(sprite->uvMin(), glm::vec2(0.5f, 0.0f));
  EXPECT_EQ(sprite->uvMax(), glm::vec2(1.0f, 0.25f));
  EXPECT_EQ(sprite->pivot, glm::vec2(0, 1));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 32.0f);

  auto whole = Sprite::Create(sprite->texture);
  EXPECT_EQ(whole->size(), glm::vec2(16, 16));
  EXPECT_EQ(whole->uvMax(), glm::vec2(1, 1));
}

TEST(UiDrawListTest, QuadsMergeIntoOneCommandPerRunOfATexture) {
  auto a = Texture::Solid({1, 0, 0, 1});
  UiDrawList list;
  list.AddQuad({0, 0}, {10, 10}, {0, 0}, {1, 1}, glm::vec4(1), nullptr);
  list.AddQuad({10, 0}, {20, 10}, {0, 0}, {1, 1}, glm::vec4(1), nullptr);
  list.AddQuad({0, 10}, {10, 20}, {0, 0}, {1, 1}, glm::vec4(1), a.get());
  list.AddQuad({20, 0}, {30, 10}, {0, 0}, {1, 1}, glm::vec4(1), nullptr);
  ASSERT_EQ(list.commands.size(), 3u);
  // Each quad has 4 vertices and 6 indices. The first two share a command (12 indices), the
  // textured one takes indices 12 to 17, and the last starts a new command at 18: joining it to
  // the first would change the drawing order.
  EXPECT_EQ(list.commands[0].indexCount, 12u);
  EXPECT_EQ(list.commands[1].texture, a.get());
  EXPECT_EQ(list.commands[2].firstIndex, 18u);
  EXPECT_EQ(list.vertices.size(), 16u);
  EXPECT_EQ(list.vertices[2].position, glm::vec2(10, 10)) << "corners run counter-clockwise from min";
  EXPECT_EQ(list.vertices[2].uv, glm::vec2(1, 1));

  const size_t capacity = list.vertices.capacity();
  list.Clear();
  EXPECT_TRUE(list.vertices.empty() && list.indices.empty() && list.commands.empty());
  // Clear keeps the memory, so a list refilled to the same size need not allocate.
  EXPECT_EQ(list.vertices.capacity(), capacity);
}

}  // namespace
