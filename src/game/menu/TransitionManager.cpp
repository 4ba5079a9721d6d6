#include "game/menu/TransitionManager.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace {
constexpr int kLevelPage = 1;
constexpr int kStorePage = 2;
}  // namespace

void TransitionManager::Reflect(TypeBuilder<TransitionManager>& t) {
  t.Field("menuContainer", &TransitionManager::menuContainer)
      .Field("animationSpeed", &TransitionManager::animationSpeed)
      .Field("desiredMenuPosition", &TransitionManager::desiredMenuPosition)
      .Field("isHomeMenu", &TransitionManager::isHomeMenu);
}

// The container's size is read at the moment of the call, so a window resized since the
// last slide still lands the page exactly in view.
void TransitionManager::NavigateTo(int index) {
  const glm::vec2 size = menuContainer ? menuContainer->localRect().size() : glm::vec2(0.0f);
  if (index == kLevelPage) {
    desiredMenuPosition = {-size.x, 0.0f, 0.0f};
    isHomeMenu = false;
  } else if (index == kStorePage) {
    desiredMenuPosition = {0.0f, -size.y, 0.0f};
    isHomeMenu = false;
  } else {
    desiredMenuPosition = {0.0f, 0.0f, 0.0f};
    isHomeMenu = true;
  }
}

void TransitionManager::Animate() {
  if (!menuContainer) return;
  const glm::vec3 position(menuContainer->anchoredPosition, 0.0f);
  const glm::vec3 moved = position + (desiredMenuPosition - position) * std::clamp(animationSpeed, 0.0f, 1.0f);
  menuContainer->anchoredPosition = {moved.x, moved.y};
}
