#pragma once

#include <vector>

#include "engine/core/Reflection.h"

// Gives a human one random hair model and one random face model on its first
// frame, switching the others off.
class ModelSelector : public Component {
 public:
  std::vector<Ref<Entity>> hairModels;
  std::vector<Ref<Entity>> faceModels;

  static void Reflect(TypeBuilder<ModelSelector>& t);
  void Start() override;

 private:
  static void ShowOnly(const std::vector<Ref<Entity>>& models, int chosen);
};
