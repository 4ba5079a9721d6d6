/*
 * Plays each listed effect prefab through its life: it must load without log lines, emit soon
 * after it starts, and then either remove itself or stay, as its table entry says.
 */
#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/particles/ParticleTypes.h"

namespace {

struct Preset {
  const char* path;
  bool oneShot;  // removes itself once played
};

TEST(ParticlePresets, EachPresetInstancesEmitsAndEndsAsItShould) {
  RegisterParticleTypes();
  Engine engine;
  for (const Preset& preset :
       {Preset{"prefabs/effects/blood_spurt.json", true}, Preset{"prefabs/effects/death_burst.json", true},
        Preset{"prefabs/effects/muzzle_flash.json", true}, Preset{"prefabs/effects/dust.json", true},
        Preset{"prefabs/effects/chest_sparkle.json", false}}) {
    SCOPED_TRACE(preset.path);
    LogCapture log;
    Ref<Entity> effect(Instantiate(*Assets::Load<Prefab>(preset.path)));
    ASSERT_TRUE(effect);
    EXPECT_TRUE(log.Lines().empty());
    engine.Step(0.03f);
    int particles = 0;
    for (ParticleSystem* ps : effect->GetAllInChildren<ParticleSystem>()) particles += ps->particleCount();
    EXPECT_GT(particles, 0);
    // 150 steps of 0.02 s give a one-shot effect 3 s to finish; its Ref then tests false because
    // the entity is gone.
    for (int frame = 0; frame < 150; ++frame) engine.Step(0.02f);
    EXPECT_EQ(!effect, preset.oneShot);
    // A preset that stays is removed by hand, so it does not run on beside the next one.
    if (effect) Destroy(effect.Get());
  }
}

}  // namespace
