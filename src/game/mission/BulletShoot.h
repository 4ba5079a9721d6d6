#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Reflection.h"

class BulletHandler;
class Camera;

// A test launcher for the bullet: a press of the primary pointer button casts a
// ray from `Cam` through the pointer and sends a copy of `Bullet` at what it hit.
class BulletShoot : public Component {
 public:
  Ref<Camera> Cam;
  std::vector<std::string> TargetLayers{"Default"};
  std::string TargetTag = "Enemy";
  std::shared_ptr<Prefab> Bullet;
  Ref<BulletHandler> bulletHandlerScript;

  static void Reflect(TypeBuilder<BulletShoot>& t);
  void Update() override;

  void FncTest() {}
};
