/*
 * Checks the geometry an image adds to its canvas's draw list: positions, texture coordinates,
 * colours and index counts. A test changes the image's properties, calls Draw to run a frame, and
 * reads the list. In the quads checked here, vertex 0 is the lower left corner and vertex 2 the
 * upper right, so these two describe the whole rectangle.
 */
#include "UiFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

class ImageFixture : public UiTest {
 protected:
  ImageFixture() {
    // A 100 unit square centred on (150, 150) spans 100 to 200 on both axes, and the expected
    // positions below follow from that.
    image = Element("image", &canvas->entity(), {150, 150}, {100, 100})->Add<Image>();
    image->sprite = Sprite::Create(Texture::Solid({1, 1, 1, 1}));
    image->imageType = ImageType::Filled;
  }
  // The result refers to the canvas's own list, so read it before drawing again.
  const UiDrawList& Draw() {
    Step();
    return canvas->drawList();
  }
  Canvas* canvas = MakeCanvas();
  Image* image = nullptr;
};

struct LinearCase {
  FillMethod method;
  int origin;
  float amount;
  UiRect rect;
  glm::vec2 uvMin, uvMax;
};

TEST_F(ImageFixture, LinearFillsCropRectAndUvFromTheOrigin) {
  // Origin 0 is left or bottom, 1 is right or top. Filling 0.25 from the right keeps x 175 to 200
  // and u 0.75 to 1, so the picture is cropped, not squeezed. The amount 1.5 must act like 1.
  const std::vector<LinearCase> cases = {
      {FillMethod::Horizontal, 0, 0.25f, {{100, 100}, {125, 200}}, {0, 0}, {0.25f, 1}},
      {FillMethod::Horizontal, 1, 0.25f, {{175, 100}, {200, 200}}, {0.75f, 0}, {1, 1}},
      {FillMethod::Vertical, 0, 0.5f, {{100, 100}, {200, 150}}, {0, 0}, {1, 0.5f}},
      {FillMethod::Vertical, 1, 0.5f, {{100, 150}, {200, 200}}, {0, 0.5f}, {1, 1}},
      {FillMethod::Horizontal, 0, 1.5f, {{100, 100}, {200, 200}}, {0, 0}, {1, 1}},
  };
  for (const LinearCase& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    const UiDrawList& list = Draw();
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_EQ(list.vertices[0].position, c.rect.min);
    EXPECT_EQ(list.vertices[2].position, c.rect.max);
    EXPECT_EQ(list.vertices[0].uv, c.uvMin);
    EXPECT_EQ(list.vertices[2].uv, c.uvMax);
  }
  // An empty fill adds no vertices at all, not a quad of zero width.
  image->fillAmount = 0;
  EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(ImageFixture, RadialFillSweepsClockwiseFromTheOrigin) {
  image->fillMethod = FillMethod::Radial360;
  image->fillOrigin = 2;  // top
  image->fillAmount = 0.25f;
  const UiDrawList& quarter = Draw();
  // Centre, top middle, top-right corner, right middle.
  ASSERT_EQ(quarter.vertices.size(), 4u);
  EXPECT_EQ(quarter.vertices[0].position, glm::vec2(150, 150));
  EXPECT_NEAR(quarter.vertices[1].position.x, 150, 1e-3f);
  EXPECT_NEAR(quarter.vertices[1].position.y, 200, 1e-3f);
  EXPECT_NEAR(quarter.vertices[2].position.x, 200, 1e-3f);
  EXPECT_NEAR(quarter.vertices[2].position.y, 200, 1e-3f);
  EXPECT_NEAR(quarter.vertices[3].position.x, 200, 1e-3f);
  EXPECT_NEAR(quarter.vertices[3].position.y, 150, 1e-3f);
  // The vertices form a fan around the centre: three rim points give two triangles, or six
  // indices.
  EXPECT_EQ(quarter.indices.size(), 6u);
  image->fillClockwise = false;
  // Sweeping the other way from the top, the quarter ends at the left middle, x 100.
  EXPECT_NEAR(Draw().vertices[3].position.x, 100, 1e-3f);
  image->fillAmount = 1.0f;
  const UiDrawList& full = Draw();
  // A full turn has the centre, the top middle, four corners and the top middle again: 7 vertices.
  // Six rim points make 5 triangles, or 15 indices.
  EXPECT_EQ(full.vertices.size(), 7u);
  EXPECT_EQ(full.indices.size(), 15u);
}

TEST_F(ImageFixture, NativeSizeAndPreservedAspect) {
  image->sprite = Sprite::Create(Texture::Solid({1, 1, 1, 1}), {0, 0, 64, 32});
  image->imageType = ImageType::Simple;
  // The native size comes from the sprite's 64 x 32 rectangle.
  image->SetNativeSize();
  EXPECT_EQ(image->Get<RectTransform>()->sizeDelta, glm::vec2(64, 32));
  image->Get<RectTransform>()->sizeDelta = {100, 100};
  // A 2:1 sprite in a 100 x 100 square takes the full width and 50 of the height, centred, so y
  // runs from 125 to 175.
  image->preserveAspect = true;
  const UiDrawList& list = Draw();
  EXPECT_EQ(list.vertices[0].position, glm::vec2(100, 125));
  EXPECT_EQ(list.vertices[2].position, glm::vec2(200, 175));
}

TEST_F(ImageFixture, SlicedKeepsBordersUnstretched) {
  auto texture = Texture::Checker(32, 4, {1, 1, 1, 1}, {0, 0, 0, 1});
  image->sprite = Sprite::Create(texture);
  // Eight of the texture's 32 pixels make the border end at uv 8 / 32 = 0.25, while on screen it
  // stays 8 units wide.
  image->sprite->border = {8, 8, 8, 8};
  image->imageType = ImageType::Sliced;
  const UiDrawList& list = Draw();
  ASSERT_EQ(list.vertices.size(), 9u * 4u);
  EXPECT_EQ(list.vertices[0].position, glm::vec2(100, 100));
  EXPECT_EQ(list.vertices[2].position, glm::vec2(108, 108));
  EXPECT_EQ(list.vertices[2].uv, glm::vec2(0.25f, 0.25f));
  // Cells have four vertices each, so 4 * 4 + 2 is the upper right corner of the fifth, middle
  // cell: 200 - 8 = 192.
  EXPECT_EQ(list.vertices[4 * 4 + 2].position, glm::vec2(192, 192)) << "the middle cell stretches";
}

TEST_F(ImageFixture, GroupAlphaMultipliesAndPlainImagesDrawWhite) {
  image->sprite = nullptr;
  image->imageType = ImageType::Simple;
  image->color = {0.2f, 0.4f, 0.6f, 0.5f};
  image->entity().Add<CanvasGroup>()->alpha = 0.5f;
  const UiDrawList& list = Draw();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, nullptr);
  // The group scales alpha alone, 0.5 * 0.5 = 0.25, and leaves the colour channels as they were.
  EXPECT_EQ(list.vertices[0].color, glm::vec4(0.2f, 0.4f, 0.6f, 0.25f));
}

}  // namespace
