#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"

class Light;
class MeshRenderer;

// On a trigger volume: lights a lamp while any collider tagged `countedTag`
// (a character's body) is inside, by swapping the lamp's material to
// `litMaterial` and switching `light` on, and puts it out when the last one
// leaves. Counts the entries and exits it sees.
// Scene form: {"type": "SandboxTriggerLamp", "lamp": {"ref": "bulb"}, "light": {"ref": "bulb"},
//              "litMaterial": "materials/lit.json", "unlitMaterial": "materials/dark.json"}
class SandboxTriggerLamp : public Component {
 public:
  Ref<MeshRenderer> lamp;
  Ref<Light> light;
  std::shared_ptr<Material> litMaterial;
  std::shared_ptr<Material> unlitMaterial;
  std::string countedTag = "ZombieBody";

  static void Reflect(TypeBuilder<SandboxTriggerLamp>& t);
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  int entered() const { return entered_; }
  int exited() const { return exited_; }
  int inside() const { return inside_; }
  bool lit() const { return inside_ > 0; }

 private:
  bool Counts(const Collider& other) const;
  void Show();

  int entered_ = 0;
  int exited_ = 0;
  int inside_ = 0;
};
