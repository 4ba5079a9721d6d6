/*
 * Hands the characters' types to the shared type registry, one Register call for each. The types
 * describe their own fields and operations in their Reflect methods, so this list changes only
 * when a type is added or removed.
 */
#include "game/characters/CharacterTypes.h"

#include "engine/core/Reflection.h"
#include "game/characters/ChangeZombieShader.h"
#include "game/characters/DamageEffector.h"
#include "game/characters/DinoTextureSelector.h"
#include "game/characters/HumanHelpScream.h"
#include "game/characters/HumanSoundManager.h"
#include "game/characters/ModelSelector.h"
#include "game/characters/MyNPCAttack.h"
#include "game/characters/NPC.h"
#include "game/characters/NPCAI.h"
#include "game/characters/NPCAIManager.h"
#include "game/characters/NPCHealth.h"
#include "game/characters/NPCSound.h"

void RegisterCharacterTypes() {
  TypeRegistry& registry = TypeRegistry::Get();
  // NPC is a plain struct rather than a component, yet it has a Reflect method and is registered
  // like the others.
  registry.Register<NPC>();
  registry.Register<NPCAI>();
  registry.Register<NPCAIManager>();
  registry.Register<MyNPCAttack>();
  registry.Register<NPCHealth>();
  registry.Register<DamageEffector>();
  registry.Register<NPCSound>();
  registry.Register<HumanSoundManager>();
  registry.Register<HumanHelpScream>();
  registry.Register<ChangeZombieShader>();
  registry.Register<DinoTextureSelector>();
  registry.Register<ModelSelector>();
}
