#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Reflection.h"

class Button;
class HornetRifleController;
class Prefab;

// A button row for the showcase rifle: one copy of the template button per configuration
// (or, with m_config false, per colour variant), built on the first frame, each labelled
// and wired to the controller.
class UI_hornetRifle : public Component {
 public:
  Ref<HornetRifleController> m_HornetCtrl;
  std::shared_ptr<Prefab> m_buttonRef;
  bool m_config = true;

  static void Reflect(TypeBuilder<UI_hornetRifle>& t);
  void Start() override;

  void AddListener(Button& b, int32_t value);
};
