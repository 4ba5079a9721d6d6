#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class Button;
class ChangeZombieShader;
class Image;

// The radar button's cool-down: a click disables the button and fills the bar, which
// then empties by a fixed amount per frame (not per second) until the button works again.
class RadarButtonFillBar : public Component {
 public:
  Ref<Image> fillBar;
  Ref<ChangeZombieShader> czs;
  float reduceAmount = 0.0f;
  Ref<Button> radarButton;

  static void Reflect(TypeBuilder<RadarButtonFillBar>& t);
  void Start() override;
  void Update() override;

  void ClickRadar();
};
