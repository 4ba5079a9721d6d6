#include "game/characters/DinoTextureSelector.h"

#include "engine/core/Entity.h"
#include "engine/render/MeshRenderer.h"
#include "platform/random/Random.h"

void DinoTextureSelector::Reflect(TypeBuilder<DinoTextureSelector>& t) {
  t.Field("textures", &DinoTextureSelector::textures);
}

void DinoTextureSelector::OnEnable() {
  if (textures.empty()) return;
  // Children are searched whatever their flags: an entity switched on under a parent has its hooks
  // run before its children are marked active.
  dinoRenderer = entity().GetInChildren<MeshRenderer>(true);
  // Without a material of its own the renderer draws the engine's shared default, which stays as it is.
  if (!dinoRenderer || dinoRenderer->materialCount() == 0) return;
  const auto& skin = textures[platform::DefaultRandom().Range(0, static_cast<int32_t>(textures.size()))];
  dinoRenderer->material(0)->texture = skin;
}
