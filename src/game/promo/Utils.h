#pragma once

#include <memory>
#include <string>

class Sprite;
class Texture;

namespace MyCustomCode {

// The cross-promotion's files in the data folder: the cached descriptor and the icons.
class Utils {
 public:
  static constexpr const char* kSettingsFileName = "CustomAdsFile.json";

  static std::string GetSettingsFilePath();
  static bool ConfigFileExists();
  // "MoreAppIcon_" + index + ".png" in the data folder.
  static std::string GetImagePath(int index);
  // The icon of `index` as a UI picture; null when the file is missing or not a PNG or JPEG.
  static std::shared_ptr<Sprite> GetSprite(int index);
  // The file's picture (PNG or JPEG) at its own size; null when it is missing or cannot be decoded.
  static std::shared_ptr<Texture> LoadPNG(const std::string& filePath);
  // A copy of the image without mipmaps, as a picture of the whole of it centred on its middle,
  // 40 pixels per unit.
  static std::shared_ptr<Sprite> SpriteFromTex2d(const Texture& image);
};

}  // namespace MyCustomCode
