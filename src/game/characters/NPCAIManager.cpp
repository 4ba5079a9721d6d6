#include "game/characters/NPCAIManager.h"

#include "engine/core/World.h"
#include "game/characters/NPCAI.h"

void NPCAIManager::Reflect(TypeBuilder<NPCAIManager>& t) {}

void NPCAIManager::TakeCharacters() {
  taken_ = true;
  npcAi.clear();
  for (NPCAI* character : FindObjectsOfType<NPCAI>()) npcAi.emplace_back(character);
}

void NPCAIManager::Update() {
  if (!taken_) TakeCharacters();
  for (const Ref<NPCAI>& character : npcAi) {
    if (NPCAI* live = character.Get()) live->FollowPath();
  }
}
