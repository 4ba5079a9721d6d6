/*
 * Swaps the first material of a zombie's body renderers for a see-through one and later puts the
 * old one back. Start records the originals, SetSeeThrough makes the swap and raises a flag, and
 * Update counts frames while that flag is up, then restores.
 */
#include "game/characters/ChangeZombieShader.h"

#include "engine/render/MeshRenderer.h"

void ChangeZombieShader::Reflect(TypeBuilder<ChangeZombieShader>& t) {
  t.Field("bodyMeshRenderer", &ChangeZombieShader::bodyMeshRenderer)
      .Field("seeThroughMaterial", &ChangeZombieShader::seeThroughMaterial)
      .Field("timeToReset", &ChangeZombieShader::timeToReset, FieldRange{0, 1e6})
      .Field("timeToReduce", &ChangeZombieShader::timeToReduce, FieldRange{0, 1e6})
      .Operation("SetSeeThrough", &ChangeZombieShader::SetSeeThrough);
}

void ChangeZombieShader::Start() { DefaultMaterial(); }

void ChangeZombieShader::DefaultMaterial() {
  bodyDefaultMaterial.clear();
  for (const Ref<MeshRenderer>& body : bodyMeshRenderer) {
    // A missing renderer or one without materials still gets a null entry, so both lists keep
    // matching indexes for RestoreMaterials.
    bodyDefaultMaterial.push_back(body && body->materialCount() > 0 ? body->material(0) : nullptr);
  }
}

void ChangeZombieShader::SetSeeThrough() {
  isSetSeeThrough = true;
  if (!seeThroughMaterial) return;
  for (const Ref<MeshRenderer>& body : bodyMeshRenderer) {
    if (body) body->SetMaterial(0, seeThroughMaterial);
  }
}

void ChangeZombieShader::Update() {
  if (!isSetSeeThrough) return;
  // No frame time enters the sum: with the defaults, steps of 0.01 up to 8 take about 800 frames,
  // however long each frame lasts.
  timer += timeToReduce;
  if (timer < timeToReset) return;
  isSetSeeThrough = false;
  // Back to zero, so that the next period runs its full length.
  timer = 0.0f;
  RestoreMaterials();
}

void ChangeZombieShader::RestoreMaterials() {
  for (size_t i = 0; i < bodyMeshRenderer.size() && i < bodyDefaultMaterial.size(); ++i) {
    if (bodyMeshRenderer[i] && bodyDefaultMaterial[i]) bodyMeshRenderer[i]->SetMaterial(0, bodyDefaultMaterial[i]);
  }
}
