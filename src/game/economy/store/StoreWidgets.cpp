/*
 * Writes text, numbers and sprites into the store's widgets, resolving each reference first and
 * doing nothing to a widget that is absent. Sprites are assigned before SetNativeSize, because the
 * size is taken from the sprite.
 */
#include "game/economy/store/StoreWidgets.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace StoreWidgets {

namespace {
constexpr float kPictureScale = 0.7f;
}  // namespace

void SetText(const Ref<Text>& text, const std::string& value) {
  if (Text* t = text.Get()) t->SetText(value);
}

std::string Whole(int value) { return std::to_string(value); }

std::string Decimal(float value) { return FormatNumber::SevenSignificant(value); }

void ShowAtNativeSize(const Ref<Image>& image, const std::shared_ptr<Sprite>& sprite) {
  Image* shown = image.Get();
  if (!shown || !sprite) return;
  shown->sprite = sprite;
  shown->SetNativeSize();
}

void ShowWeaponPicture(const Ref<Image>& image, const std::shared_ptr<Sprite>& picture) {
  Image* shown = image.Get();
  if (!shown) {
    if (!picture) Log::Error("!No game object found in Weapon Scriptable object");
    return;
  }
  // Unlike ShowAtNativeSize, this assigns a null picture too, so the previous weapon's picture
  // does not stay under the new title.
  shown->sprite = picture;
  shown->SetNativeSize();
  shown->entity().transform().SetLocalScale(glm::vec3(kPictureScale));
}

}  // namespace StoreWidgets
