/*
 * Builds the paths of the cached descriptor and the icons under the engine's data folder and turns
 * an icon file into a sprite. GetSprite chains GetImagePath, LoadPNG and SpriteFromTex2d, and a
 * failed load reaches the caller as null.
 */
#include "game/promo/Utils.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "platform/files/Files.h"

namespace MyCustomCode {
namespace {

// An icon 80 pixels wide comes out 2 units wide.
constexpr float kIconPixelsPerUnit = 40.0f;

}  // namespace

std::string Utils::GetSettingsFilePath() { return (Engine::Current().dataFolder() / kSettingsFileName).string(); }

bool Utils::ConfigFileExists() { return platform::files::Exists(GetSettingsFilePath()); }

std::string Utils::GetImagePath(int index) {
  return (Engine::Current().dataFolder() / ("MoreAppIcon_" + std::to_string(index) + ".png")).string();
}

std::shared_ptr<Sprite> Utils::GetSprite(int index) {
  const auto image = LoadPNG(GetImagePath(index));
  return image ? SpriteFromTex2d(*image) : nullptr;
}

std::shared_ptr<Texture> Utils::LoadPNG(const std::string& filePath) {
  // A missing file returns quietly; only a file that exists but cannot be read is logged.
  if (!platform::files::Exists(filePath)) return nullptr;
  std::string error;
  auto image = Texture::LoadFile(filePath, &error);
  if (!image) Log::Error("MoreAppsPage: cannot read icon " + filePath + ": " + error);
  return image;
}

std::shared_ptr<Sprite> Utils::SpriteFromTex2d(const Texture& image) {
  // The source is const, so the mipmap and wrap settings go on a copy.
  auto copy = Texture::FromPixels(image.width(), image.height(), image.pixels());
  copy->mipmaps = false;
  copy->wrap = Texture::Wrap::Clamp;
  return Sprite::Create(std::move(copy), glm::vec4(0.0f), glm::vec2(0.5f), kIconPixelsPerUnit);
}

}  // namespace MyCustomCode
