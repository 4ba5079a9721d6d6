/*
 * Polls the energy stock every frame and switches the prompt only when its state has to change,
 * which spares repeated SetActive calls.
 */
#include "game/economy/OutOfEnergyPrompt.h"

#include "engine/core/Entity.h"
#include "game/economy/EnergyManager.h"

void OutOfEnergyPrompt::Reflect(TypeBuilder<OutOfEnergyPrompt>& t) { t.Field("prompt", &OutOfEnergyPrompt::prompt); }

void OutOfEnergyPrompt::Update() {
  if (!prompt) return;
  const bool empty = EnergyManager::Instance().RemainingBars() <= 0;
  if (prompt->activeSelf() != empty) prompt->SetActive(empty);
}
