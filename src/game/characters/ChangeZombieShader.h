#pragma once

#include <memory>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/render/Material.h"

class MeshRenderer;

// The radar's look on a zombie: its body renderers wear the see-through material
// for a while, then get their own materials back. The period is counted in frames
// (`timeToReduce` a frame up to `timeToReset`), the way the radar button's fill bar
// counts its cool-down.
class ChangeZombieShader : public Component {
 public:
  std::vector<Ref<MeshRenderer>> bodyMeshRenderer;
  std::shared_ptr<Material> seeThroughMaterial;
  float timeToReset = 8.0f;
  std::vector<std::shared_ptr<Material>> bodyDefaultMaterial;
  float timer = 0.0f;
  bool isSetSeeThrough = false;
  float timeToReduce = 0.01f;

  static void Reflect(TypeBuilder<ChangeZombieShader>& t);
  void Start() override;
  void Update() override;

  // Starts a see-through period; a call during one does not lengthen it.
  void SetSeeThrough();
  void DefaultMaterial();

 private:
  void RestoreMaterials();
};
