/*
 * Draws one index for the hair list and one for the face list, then switches each model on or off
 * by comparing its position with the draw.
 */
#include "game/characters/ModelSelector.h"

#include "platform/random/Random.h"

void ModelSelector::Reflect(TypeBuilder<ModelSelector>& t) {
  t.Field("hairModels", &ModelSelector::hairModels).Field("faceModels", &ModelSelector::faceModels);
}

void ModelSelector::Start() {
  const int hair = platform::DefaultRandom().Range(0, static_cast<int32_t>(hairModels.size()));
  const int face = platform::DefaultRandom().Range(0, static_cast<int32_t>(faceModels.size()));
  ShowOnly(hairModels, hair);
  ShowOnly(faceModels, face);
}

void ModelSelector::ShowOnly(const std::vector<Ref<Entity>>& models, int chosen) {
  for (size_t i = 0; i < models.size(); ++i) {
    // An empty slot still takes part in the draw; if it is chosen, the other models in that list
    // are all switched off.
    if (models[i]) models[i]->SetActive(static_cast<int>(i) == chosen);
  }
}
