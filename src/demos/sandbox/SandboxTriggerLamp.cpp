/*
 * Keeps a count of the tagged colliders inside a trigger volume and shows it as a lamp that is lit
 * above zero. Enter and exit events change the count, and Show then applies it to the material and
 * the light.
 */
#include "demos/sandbox/SandboxTriggerLamp.h"

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

void SandboxTriggerLamp::Reflect(TypeBuilder<SandboxTriggerLamp>& t) {
  t.Field("lamp", &SandboxTriggerLamp::lamp)
      .Field("light", &SandboxTriggerLamp::light)
      .Field("litMaterial", &SandboxTriggerLamp::litMaterial)
      .Field("unlitMaterial", &SandboxTriggerLamp::unlitMaterial)
      .Field("countedTag", &SandboxTriggerLamp::countedTag);
}

// Applies the unlit look at once, whatever state the scene gave the lamp.
void SandboxTriggerLamp::Start() { Show(); }

void SandboxTriggerLamp::OnTriggerEnter(Collider& other) {
  if (!Counts(other)) return;
  ++entered_;
  ++inside_;
  Show();
}

void SandboxTriggerLamp::OnTriggerExit(Collider& other) {
  // An exit with nobody counted inside is ignored, so inside_ cannot go negative and stays equal
  // to entered_ minus exited_.
  if (!Counts(other) || inside_ == 0) return;
  ++exited_;
  --inside_;
  Show();
}

bool SandboxTriggerLamp::Counts(const Collider& other) const { return other.entity().CompareTag(countedTag); }

void SandboxTriggerLamp::Show() {
  const std::shared_ptr<Material>& material = lit() ? litMaterial : unlitMaterial;
  if (lamp && material) lamp->SetMaterial(0, material);
  if (light) light->SetEnabled(lit());
}
