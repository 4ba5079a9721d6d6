#pragma once

#include "engine/core/Reflection.h"

// Lets a scene's buttons show and hide the entity this sits on (a panel, a dialog):
// scene events call operations of components, and an entity has none of its own.
class ActiveSwitch : public Component {
 public:
  static void Reflect(TypeBuilder<ActiveSwitch>& t);

  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }
  void SetActive(bool active);
};
