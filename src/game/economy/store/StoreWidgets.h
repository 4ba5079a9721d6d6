#pragma once

#include <memory>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

class Image;
class Sprite;
class Text;

// The few things the store's panels do to their widgets. Every widget reference is
// scene-configured and optional: a missing one is skipped.
namespace StoreWidgets {

// Activates or deactivates the entity a component sits on (a text, a button).
template <class C>
void SetActive(const Ref<C>& widget, bool active) {
  if (C* component = widget.Get()) component->entity().SetActive(active);
}
inline void SetActive(const Ref<Entity>& panel, bool active) {
  if (Entity* entity = panel.Get()) entity->SetActive(active);
}

void SetText(const Ref<Text>& text, const std::string& value);
// The whole number in plain decimal.
std::string Whole(int value);
// The number as a single-precision float prints by default: 2 -> "2", 0.25 -> "0.25".
std::string Decimal(float value);

// Shows `sprite` in `image` at the sprite's own pixel size; no sprite leaves it alone.
void ShowAtNativeSize(const Ref<Image>& image, const std::shared_ptr<Sprite>& sprite);
// Shows a weapon's picture at native size scaled by 0.7; a weapon without a picture
// is logged when there is no image either.
void ShowWeaponPicture(const Ref<Image>& image, const std::shared_ptr<Sprite>& picture);

}  // namespace StoreWidgets
