#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/physics/BoxCollider.h"

// Arms a second trigger: anything entering this one enables `triggerToActivate`.
class EdgeClimbTriggerActivate : public Component {
 public:
  Ref<BoxCollider> triggerToActivate;
  void OnTriggerEnter(Collider& other) override {
    if (triggerToActivate) triggerToActivate->SetEnabled(true);
  }
  static void Reflect(TypeBuilder<EdgeClimbTriggerActivate>& t) {
    t.Field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
  }
};

// Stands for a mobile-services start-up that this game does not have.
class InitEasyMobile : public Component {
 public:
  static void Reflect(TypeBuilder<InitEasyMobile>& t) {}
};
