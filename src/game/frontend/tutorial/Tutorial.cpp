#include "game/frontend/tutorial/Tutorial.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/frontend/tutorial/TutorialObjects.h"

void Tutorial::Reflect(TypeBuilder<Tutorial>& t) {
  t.Field("indicator", &Tutorial::indicator).Field("indicatorOffset", &Tutorial::indicatorOffset, {-1000, 1000});
}

void Tutorial::InitTutorial() {
  GrabNPCs();
  InstantiateIndicators();
}

void Tutorial::GrabNPCs() {
  npcAi_.clear();
  targetObjects_.clear();
  for (NPCAI* npc : FindObjectsOfType<NPCAI>()) {
    npcAi_.emplace_back(npc);
    if (npc->IsEnemy()) targetObjects_.emplace_back(&npc->entity());
  }
}

void Tutorial::InstantiateIndicators() {
  if (!indicator) return;
  const std::vector<Entity*> copies =
      TutorialObjects::Instance().Spawn(*indicator, static_cast<int>(targetObjects_.size()));
  for (size_t k = 0; k < copies.size() && k < targetObjects_.size(); ++k) {
    Entity* target = targetObjects_[k].Get();
    if (!target) continue;
    copies[k]->SetParent(target, true);
    copies[k]->transform().SetPosition(target->transform().Position() + indicatorOffset);
  }
}
