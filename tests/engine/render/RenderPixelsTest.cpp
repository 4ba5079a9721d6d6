/*
 * Renders small scenes offscreen and compares single pixels with expected colours. Tests place
 * objects with simple numbers, render a frame and use the camera's own WorldToScreenPoint to find
 * where to look, so drawing and camera maths are checked against each other. Many use unlit
 * materials, whose colour reaches the screen unchanged. UI lists come in through a small component
 * that submits them again each frame, since the renderer drops them when a frame ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "RenderTestSupport.h"
#include "engine/core/Entity.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/UiDraw.h"

namespace {

// The colours differ clearly in at least one channel, so a pixel cannot pass for the wrong one
// within the tolerance.
const glm::vec4 kSky{0.2f, 0.4f, 0.8f, 1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};

std::shared_ptr<Material> Unlit(glm::vec4 color) { return Material::Create(MaterialKind::Unlit, color); }

using RenderPixelsTest = OffscreenRenderTest;

TEST_F(RenderPixelsTest, UnlitBoxFillsItsProjectedAreaWithItsExactColour) {
  Camera* camera = AddCamera("camera", {0, 0, 0}, kSky);
  // The box is almost flat, so its front face lies practically at z = -5 and its outline matches
  // the corners projected below.
  AddBox("box", {0, 0, -5}, {2, 2, 0.01f}, Unlit(kRed));
  RenderFrame();

  const glm::vec3 low = camera->WorldToScreenPoint({-1, -1, -5});
  const glm::vec3 high = camera->WorldToScreenPoint({1, 1, -5});
  // Adding a number to a vec2 shifts both coordinates, so these points lie two pixels inside
  // opposite corners, plus the centre. The small margin keeps edge rounding out of the comparison.
  for (glm::vec2 at : {glm::vec2(low) + 2.0f, glm::vec2(high) - 2.0f, (glm::vec2(low) + glm::vec2(high)) * 0.5f}) {
    EXPECT_THAT(Pixel(at), NearColor(kRed)) << "inside at " << at.x << ", " << at.y;
  }
  for (glm::vec2 at : {glm::vec2(low) - 3.0f, glm::vec2(high) + 3.0f}) {
    EXPECT_THAT(Pixel(at), NearColor(kSky)) << "outside at " << at.x << ", " << at.y;
  }
  // The projected square is where the camera maths says it is: about 2/5 of tan(30°) of the half-height.
  EXPECT_NEAR(high.y - low.y, kHeight * (2.0f / 5.0f) / (2.0f * std::tan(glm::radians(30.0f))), 1.0f);
}

TEST_F(RenderPixelsTest, CamerasComposeInDepthOrderAndDepthOnlyKeepsTheColourBelow) {
  AddCamera("world", {0, 0, 0}, kSky, 0.0f);
  Camera* weapon = AddCamera("weapon", {0, 0, 0}, kRed, 1.0f);
  // Clearing only depth forgets the wall's distance while its colour stays, so the model at z = -2
  // can draw over a wall at z = -1.
  weapon->clearFlags = CameraClear::DepthOnly;
  // The mask has only the bit for layer 1, the model's layer, so this camera does not draw the
  // wall.
  weapon->cullingMask = CullingMask(1u << 1);
  auto* near = AddBox("weapon model", {0.5f, 0, -2}, {0.5f, 0.5f, 0.5f}, Unlit(kGreen));
  near->entity().layer = 1;
  // The wall stands between camera and weapon model; only the world camera sees it.
  AddBox("wall", {0, 0, -1}, {10, 10, 0.1f}, Unlit(kGrey));
  RenderFrame();

  const glm::vec2 model = glm::vec2(weapon->WorldToScreenPoint({0.5f, 0, -2}));
  EXPECT_THAT(Pixel(model), NearColor(kGreen)) << "the weapon camera draws over the wall";
  EXPECT_THAT(Pixel(10, 10), NearColor(kGrey)) << "depth-only clearing keeps the world camera's picture";

  weapon->depth = -1.0f;  // now drawn first, then covered by the world camera's solid clear
  RenderFrame();
  // The world camera now draws last. It clears the weapon camera's picture, and its own wall hides
  // the model.
  EXPECT_THAT(Pixel(model), NearColor(kGrey));
}

TEST_F(RenderPixelsTest, ViewportRectLimitsACameraToItsPartOfTheScreen) {
  AddCamera("left", {0, 0, 0}, kRed)->rect = {0.0f, 0.0f, 0.5f, 1.0f};
  AddCamera("right", {0, 0, 0}, kGreen)->rect = {0.5f, 0.0f, 0.5f, 1.0f};
  RenderFrame();
  EXPECT_THAT(Pixel(kWidth / 4, kHeight / 2), NearColor(kRed));
  EXPECT_THAT(Pixel(3 * kWidth / 4, kHeight / 2), NearColor(kGreen));
}

TEST_F(RenderPixelsTest, RenderScaleDrawsTheSamePictureFromFewerPixels) {
  Camera* camera = AddCamera("left", {0, 0, 0}, kSky);
  camera->rect = {0.0f, 0.0f, 0.5f, 1.0f};
  AddCamera("right", {0, 0, 0}, kGreen)->rect = {0.5f, 0.0f, 0.5f, 1.0f};
  AddBox("box", {0, 0, -5}, {2, 2, 0.01f}, Unlit(kRed));
  // Half scale turns each drawn pixel into a block of two by two on screen, which is why the
  // margins below are three and four pixels instead of two and three.
  renderSystem().SetRenderScale(0.5f);
  RenderFrame();

  // The stretched picture keeps every camera's place and every object's projected size.
  const glm::vec2 low = glm::vec2(camera->WorldToScreenPoint({-1, -1, -5}));
  const glm::vec2 high = glm::vec2(camera->WorldToScreenPoint({1, 1, -5}));
  EXPECT_THAT(Pixel((low + high) * 0.5f), NearColor(kRed));
  EXPECT_THAT(Pixel(low + 3.0f), NearColor(kRed));
  EXPECT_THAT(Pixel(high - 3.0f), NearColor(kRed));
  EXPECT_THAT(Pixel(low - 4.0f), NearColor(kSky));
  EXPECT_THAT(Pixel(high + 4.0f), NearColor(kSky));
  EXPECT_THAT(Pixel(kWidth - 4, 4), NearColor(kGreen)) << "the right-hand camera's corner";

  // The request of 0.05 is raised to 0.25. The box's centre must still be right when each drawn
  // pixel covers four by four.
  renderSystem().SetRenderScale(0.05f);
  EXPECT_FLOAT_EQ(renderSystem().renderScale(), 0.25f) << "a quarter is the least";
  RenderFrame();
  EXPECT_THAT(Pixel((low + high) * 0.5f), NearColor(kRed));
}

TEST_F(RenderPixelsTest, SeeThroughMaterialShowsACharacterBehindAWall) {
  Camera* camera = AddCamera("camera", {0, 1, 6}, kSky);
  AddBox("wall", {0, 1, 2}, {4, 3, 0.2f}, Unlit(kGrey));
  Entity* character = CreateEntity("character");
  character->transform().SetPosition({0, 1, 0});
  auto* body = character->Add<MeshRenderer>();
  body->mesh = MeshShape::Capsule;
  body->size = {0.8f, 1.8f, 0.8f};
  const glm::vec4 tint{0.2f, 0.9f, 1.0f, 1.0f};
  auto seeThrough = Material::Create(MaterialKind::SeeThrough, tint);
  // The overlay is to appear only where something nearer hides the body.
  seeThrough->hiddenOnly = true;
  // Slot 0 draws the body itself, which the wall hides, and slot 1 draws the same mesh again as
  // the tint.
  body->materials = {Unlit(kRed), seeThrough};
  const glm::vec2 centre = glm::vec2(camera->WorldToScreenPoint({0, 1, 0}));
  // This point is on the wall at x = 1.5, inside its half width of 2 but clear of the capsule,
  // whose radius is 0.4.
  const glm::vec2 beside = glm::vec2(camera->WorldToScreenPoint({1.5f, 1, 2}));

  RenderFrame();
  const glm::vec4 shown = Pixel(centre);
  // The check is by channel and not for the exact tint, so it holds however the tint is blended
  // with the grey behind it. Red below 0.5 also rules out the body's own colour.
  EXPECT_GT(shown.b, 0.5f) << "tinted silhouette through the wall";
  EXPECT_GT(shown.g, 0.5f);
  EXPECT_LT(shown.r, 0.5f);
  EXPECT_THAT(Pixel(beside), NearColor(kGrey)) << "the wall elsewhere is untouched";

  body->SetMaterial(1, nullptr);
  // Setting the slot to null only empties it, and resizing the list then removes the slot itself.
  body->materials.resize(1);
  RenderFrame();
  EXPECT_THAT(Pixel(centre), NearColor(kGrey)) << "without the overlay the wall hides the character";

  seeThrough->hiddenOnly = false;
  body->SetMaterial(0, seeThrough);                  // swapped in as the only material: drawn whether hidden or not
  character->transform().SetPosition({2.5f, 1, 0});  // half in the open, beside the wall
  RenderFrame();
  EXPECT_GT(Pixel(glm::vec2(camera->WorldToScreenPoint({2.5f, 1, 0}))).b, 0.5f);
}

TEST_F(RenderPixelsTest, LitSurfacesFacingTheSunAreBrighterAndFogCoversDistance) {
  Camera* camera = AddCamera("camera", {0, 0, 0}, kSky);
  Entity* sun = CreateEntity("sun");
  sun->transform().LookAt({0, 0, -1});  // shining along -Z, onto the faces turned to the camera
  sun->Add<Light>();
  auto* settings = CreateEntity("settings")->Add<RenderSettings>();
  settings->ambientColor = {0.2f, 0.2f, 0.2f, 1.0f};
  settings->fogMode = FogMode::Linear;
  settings->fogColor = {1.0f, 1.0f, 0.0f, 1.0f};
  // Linear fog starts at 20 and is complete at 40. The near face at depth 4.5 gets none, and the
  // far one at 79.5 gets nothing but fog colour.
  settings->fogStart = 20.0f;
  settings->fogEnd = 40.0f;
  auto lit = Material::Create(MaterialKind::Lit, glm::vec4(1.0f));
  AddBox("near", {-1, 0, -5}, {1, 1, 1}, lit);
  AddBox("far", {30, 0, -80}, {20, 20, 1}, lit);
  RenderFrame();

  const glm::vec4 nearFace = Pixel(glm::vec2(camera->WorldToScreenPoint({-1, 0, -4.5f})));
  EXPECT_GT(nearFace.r, 0.9f) << "sun plus ambient on a face turned to the sun";
  EXPECT_THAT(Pixel(glm::vec2(camera->WorldToScreenPoint({30, 0, -79.5f}))), NearColor(settings->fogColor))
      << "past fogEnd only fog shows";

  sun->transform().LookAt({0, 0, 1});  // now those faces are in shade
  RenderFrame();
  // With the sun behind the face only ambient light is left, and on a white material that is the
  // ambient colour itself.
  EXPECT_THAT(Pixel(glm::vec2(camera->WorldToScreenPoint({-1, 0, -4.5f}))), NearColor(settings->ambientColor));
}

TEST_F(RenderPixelsTest, TexturedMaterialSamplesItsTexture) {
  Camera* camera = AddCamera("camera", {0, 0, 0}, kSky);
  // Left half red, right half green.
  std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255};
  auto texture = Texture::FromPixels(2, 1, rgba);
  // Nearest filtering keeps a hard border between the two texels. Linear filtering would blend red
  // and green across much of the face.
  texture->filter = Texture::Filter::Nearest;
  AddBox("box", {0, 0, -5}, {2, 2, 0.01f}, Material::Create(MaterialKind::Unlit, glm::vec4(1.0f), texture));
  RenderFrame();
  EXPECT_THAT(Pixel(glm::vec2(camera->WorldToScreenPoint({-0.5f, 0, -4.99f}))), NearColor(kRed));
  EXPECT_THAT(Pixel(glm::vec2(camera->WorldToScreenPoint({0.5f, 0, -4.99f}))), NearColor(kGreen));

  // The material still holds the same texture object, so new pixels have to reach the next frame
  // without the material being set again.
  texture->SetPixels(2, 1, {0, 255, 0, 255, 255, 0, 0, 255});  // swapped while the last frame may still draw
  RenderFrame();
  EXPECT_THAT(Pixel(glm::vec2(camera->WorldToScreenPoint({-0.5f, 0, -4.99f}))), NearColor(kGreen));
  EXPECT_THAT(Pixel(glm::vec2(camera->WorldToScreenPoint({0.5f, 0, -4.99f}))), NearColor(kRed));
}

// Hands a draw list to the renderer every frame, as a canvas does.
class ListSubmitter : public Component {
 public:
  // The list is borrowed and belongs to the test, so it has to outlive every frame in which this
  // component runs.
  UiDrawList* list = nullptr;
  // LateUpdate runs within the engine's step, so the list is handed over before that step's frame
  // is drawn.
  void LateUpdate() override { Engine::Current().System<RenderSystem>().SubmitUi(list); }
};

TEST_F(RenderPixelsTest, ScreenCanvasesDrawOverEveryCameraInSortOrder) {
  AddCamera("camera", {0, 0, 0}, kSky);
  UiDrawList top, bottom;
  top.sortOrder = 2;
  // The corners are in pixels. This quad covers (20, 20) together with the red one, while (80, 80)
  // lies in the red one alone.
  top.AddQuad({10, 10}, {60, 40}, {0, 0}, {1, 1}, kGreen, nullptr);
  bottom.sortOrder = 1;
  bottom.AddQuad({10, 10}, {100, 100}, {0, 0}, {1, 1}, kRed, nullptr);
  // Submitted top first: sort order, not submission order, decides.
  CreateEntity("top")->Add<ListSubmitter>()->list = &top;
  CreateEntity("bottom")->Add<ListSubmitter>()->list = &bottom;
  RenderFrame();
  EXPECT_THAT(Pixel(20, 20), NearColor(kGreen));
  EXPECT_THAT(Pixel(80, 80), NearColor(kRed)) << "pixel origin is bottom-left";
  EXPECT_THAT(Pixel(20, kHeight - 20), NearColor(kSky));

  const glm::vec4 halfRed{1, 0, 0, 0.5f};
  bottom.Clear();
  bottom.AddQuad({10, 10}, {100, 100}, {0, 0}, {1, 1}, halfRed, nullptr);
  RenderFrame();
  // Half of red over the sky colour gives (0.6, 0.2, 0.4).
  EXPECT_THAT(Pixel(80, 80), NearColor(glm::mix(kSky, kRed, 0.5f))) << "alpha-blended";

  engine_->Step(1.0f / 60.0f, true);  // lists are dropped at frame end; the next frame draws what is submitted again
  // There are no meshes in the scene, so the two calls are one for each list. Lists kept from the
  // frame before would add to them.
  EXPECT_EQ(renderSystem().stats().drawCalls, 2);
}

TEST_F(RenderPixelsTest, OpaqueCanvasPartsHideTheSceneWhileSeeThroughPartsStillShowIt) {
  AddCamera("camera", {0, 0, 0}, kSky);
  // The wall is large enough to fill the whole view, so any pixel the HUD leaves open shows red.
  AddBox("wall", {0, 0, -5}, {20, 20, 0.1f}, Unlit(kRed));
  const glm::vec4 kBlue{0, 0, 1, 1};
  // Left texel opaque blue, right texel fully clear: only the left half hides the wall.
  auto halfClear = Texture::FromPixels(2, 1, {0, 0, 255, 255, 0, 0, 255, 0});
  halfClear->filter = Texture::Filter::Nearest;
  // Smaller levels would mix the opaque texel with the clear one, so they are turned off along
  // with the smooth filter.
  halfClear->mipmaps = false;
  UiDrawList hud;
  hud.AddQuad({10, 10}, {60, 60}, {0, 0}, {1, 1}, kGreen, nullptr);
  hud.AddQuad({70, 10}, {120, 60}, {0, 0}, {1, 1}, {0, 1, 0, 0.5f}, nullptr);
  // The quad runs from x = 130 to 170, so the texels meet at 150. Pixel 140 falls in the blue half
  // and 165 in the clear one.
  hud.AddQuad({130, 10}, {170, 60}, {0, 0}, {1, 1}, glm::vec4(1), halfClear.get());
  CreateEntity("hud")->Add<ListSubmitter>()->list = &hud;
  RenderFrame();
  EXPECT_THAT(Pixel(30, 30), NearColor(kGreen));
  EXPECT_THAT(Pixel(90, 30), NearColor(glm::mix(kRed, kGreen, 0.5f))) << "the wall shows through";
  EXPECT_THAT(Pixel(140, 30), NearColor(kBlue));
  EXPECT_THAT(Pixel(165, 30), NearColor(kRed)) << "a clear texel hides nothing";
  EXPECT_THAT(Pixel(200, 30), NearColor(kRed));
}

// Drawn far smaller than its size, a picture is sampled from its smaller levels: they exist
// for sizes that are not powers of two and average the texels above them.
TEST_F(RenderPixelsTest, AShrunkPictureShowsTheAverageOfItsTexels) {
  AddCamera("camera", {0, 0, 0}, kSky);
  constexpr int kWide = 6, kHigh = 5;
  std::vector<uint8_t> stripes;
  for (int i = 0; i < kWide * kHigh; ++i) {
    // The width is even, so each row starts with red again and the texels form upright stripes: 15
    // red and 15 blue, with an average of (0.5, 0, 0.5).
    const bool red = i % 2 == 0;
    stripes.insert(stripes.end(), {uint8_t(red ? 255 : 0), 0, uint8_t(red ? 0 : 255), 255});
  }
  auto picture = Texture::FromPixels(kWide, kHigh, stripes);
  UiDrawList hud;
  // Six by five texels are squeezed into two by two pixels, a reduction of 3 and 2.5, which calls
  // for a smaller level.
  hud.AddQuad({10, 10}, {12, 12}, {0, 0}, {1, 1}, glm::vec4(1), picture.get());
  CreateEntity("hud")->Add<ListSubmitter>()->list = &hud;
  RenderFrame();
  // Filters differ a little at the edges; a missing level would draw black, level 0 one stripe.
  const glm::vec4 shown = Pixel(11, 11);
  EXPECT_TRUE(Near(shown, glm::vec4(0.5f, 0, 0.5f, 1), 0.06f)) << shown.r << ", " << shown.g << ", " << shown.b;
}

TEST_F(RenderPixelsTest, WorldCanvasIsDepthTestedAgainstTheScene) {
  Camera* camera = AddCamera("camera", {0, 0, 0}, kSky);
  UiDrawList world;
  world.worldSpace = true;
  // The scale applies first and the translation after it. The quad from -100 to 100 becomes two
  // units wide and is centred at z = -6.
  world.model = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -6)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.01f));
  world.AddQuad({-100, -100}, {100, 100}, {0, 0}, {1, 1}, kGreen, nullptr);
  CreateEntity("canvas")->Add<ListSubmitter>()->list = &world;
  AddBox("blocker", {0.75f, 0, -4}, {1, 3, 0.1f}, Unlit(kRed));
  RenderFrame();
  EXPECT_THAT(Pixel(glm::vec2(camera->WorldToScreenPoint({-0.5f, 0, -6}))), NearColor(kGreen));
  // The line of sight to x = 0.75 at depth 6 passes the box's depth of 4 at x = 0.5, inside its
  // span of 0.25 to 1.25. The other point passes at -0.33 and misses it.
  EXPECT_THAT(Pixel(glm::vec2(camera->WorldToScreenPoint({0.75f, 0, -6}))), NearColor(kRed)) << "hidden behind the box";
}

TEST_F(RenderPixelsTest, ParticlesDrawAsCameraFacingBillboards) {
  Camera* camera = AddCamera("camera", {0, 0, 0}, {0, 0, 0, 1});
  camera->transform().SetEulerAngles({0, 40, 0});  // billboards face the camera whichever way it looks
  Entity* emitter = CreateEntity("sparks");
  const glm::vec3 ahead = camera->transform().Forward() * 5.0f;
  emitter->transform().SetPosition(ahead);
  auto* particles = emitter->Add<ParticleSystem>();
  // With automatic play off, the one particle emitted below is the only one.
  particles->playOnAwake = false;
  // Equal ends make a range a fixed value. Without speed the particle stays at the emitter, and
  // its life of 10 outlasts the frame.
  particles->startSpeed = {0, 0};
  particles->startSize = {2, 2};
  particles->startLifetime = {10, 10};
  particles->startColor = ColorRange{kGreen, kGreen};
  // Additive drawing adds to the background, so black is used to make the pixel show the
  // particle's own colour. Any red would mean that something else was drawn there.
  particles->additive = true;
  particles->Emit(1);
  ASSERT_EQ(particles->particleCount(), 1);
  RenderFrame();
  const glm::vec4 centre = Pixel(glm::vec2(camera->WorldToScreenPoint(ahead)));
  EXPECT_GT(centre.g, 0.8f) << "the soft dot is bright in the middle";
  EXPECT_LT(centre.r, 0.1f);
  EXPECT_THAT(Pixel(5, 5), NearColor(glm::vec4(0, 0, 0, 1)));
}

}  // namespace
