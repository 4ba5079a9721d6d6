#pragma once

#include <array>
#include <memory>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

enum class ImageType { Simple, Sliced, Filled };
template <>
struct EnumNames<ImageType> {
  static constexpr std::array<std::pair<ImageType, const char*>, 3> names{
      {{ImageType::Simple, "Simple"}, {ImageType::Sliced, "Sliced"}, {ImageType::Filled, "Filled"}}};
};

enum class FillMethod { Horizontal, Vertical, Radial360 };
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array<std::pair<FillMethod, const char*>, 3> names{{{FillMethod::Horizontal, "Horizontal"},
                                                                            {FillMethod::Vertical, "Vertical"},
                                                                            {FillMethod::Radial360, "Radial360"}}};
};

// A sprite (or plain colour without one) stretched over the element's rect.
// `imageType` (named so because "type" names the component in scene files):
// Sliced keeps the sprite's borders unstretched. Filled shows `fillAmount` of
// it: Horizontal from the left (fillOrigin 0) or right (1), Vertical from the
// bottom (0) or top (1), Radial360 sweeping from the bottom (0), right (1),
// top (2) or left (3), clockwise unless told otherwise.
class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;
  bool preserveAspect = false;

  static void Reflect(TypeBuilder<Image>& t);
  void Populate(UiDrawList& list, const UiFrame& toDraw, const UiRect& local, glm::vec4 drawColor) override;

  // Sizes the element to the sprite's pixel size.
  void SetNativeSize();
  void SetFillAmount(float amount);

 private:
  struct Source {
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    const Texture* texture = nullptr;
  };
  Source SpriteSource() const;
  UiRect AspectFitted(const UiRect& rect) const;
  void AddSimple(UiDrawList& list, const UiRect& drawRect, const Source& source, glm::vec4 color) const;
  void AddSliced(UiDrawList& list, const UiFrame& toDraw, const UiRect& local, const Source& source,
                 glm::vec4 color) const;
  void AddLinearFill(UiDrawList& list, const UiRect& drawRect, const Source& source, glm::vec4 color) const;
  void AddRadialFill(UiDrawList& list, const UiRect& drawRect, const Source& source, glm::vec4 color) const;
};
