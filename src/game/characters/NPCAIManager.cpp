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
  // A horde's characters lie far apart in memory: load a few ahead, and what the next one
  // reads beyond itself once it has come.
  constexpr size_t kCharacterAhead = 8;
  constexpr size_t kPartsAhead = 4;
  constexpr size_t kParametersAhead = 2;
  for (size_t i = 0; i < npcAi.size(); ++i) {
    if (i + kCharacterAhead < npcAi.size()) npcAi[i + kCharacterAhead].LoadAhead();
    if (i + kPartsAhead < npcAi.size()) {
      if (const NPCAI* next = npcAi[i + kPartsAhead].Get()) next->LoadAhead();
    }
    if (i + kParametersAhead < npcAi.size()) {
      if (const NPCAI* next = npcAi[i + kParametersAhead].Get()) next->LoadAnimatorAhead();
    }
    if (NPCAI* live = npcAi[i].Get()) live->FollowPath();
  }
}
