#pragma once

#include <memory>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/render/Texture.h"

class MeshRenderer;

// Gives an animal a random skin each time it is enabled. The renderer's shared
// material changes, so every animal drawn with it shows the skin drawn last.
class DinoTextureSelector : public Component {
 public:
  std::vector<std::shared_ptr<Texture>> textures;
  Ref<MeshRenderer> dinoRenderer;

  static void Reflect(TypeBuilder<DinoTextureSelector>& t);
  void OnEnable() override;
};
