/*
 * Covers two small reactions: an animation state that plays a sound when entered, and a trigger
 * that enables a second trigger on contact. The sound path runs from the animator's state through
 * its SMB_Handler and the entity's SmbLinker to an AudioSource elsewhere in the scene, so the test
 * compares a character without the linker to one with it. The trigger test moves a collider into a
 * zone and lets physics frames pass.
 */
#include "SceneUtilFixture.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/physics/SphereCollider.h"
#include "game/sceneutil/EdgeClimbTriggerActivate.h"
#include "game/sceneutil/SmbLinker.h"

namespace {

class StateSoundAndTrigger : public SceneUtilTest {
 protected:
  StateSoundAndTrigger() { AudioSystem::UseNullBackend(); }

  // A controller whose "Scream" state carries an SMB_Handler with a shipped clip.
  static std::shared_ptr<AnimatorController> Controller() {
    auto controller = std::make_shared<AnimatorController>();
    controller->states.resize(2);
    controller->states[0].name = "Idle";
    controller->states[1].name = "Scream";
    auto handler = std::make_shared<SMB_Handler>();
    handler->Sfx = Assets::Load<AudioClip>("audio/zombie_scream.json");
    controller->states[1].behaviours.push_back(handler);
    // Resolve runs once both states and the handler are in place, and before an animator receives
    // the controller.
    controller->Resolve("controllers/test.json");
    return controller;
  }
  Animator* Character(bool withLinker) {
    Entity* e = CreateEntity("Zombie");
    if (withLinker) e->Add<SmbLinker>();
    auto* animator = e->Add<Animator>();
    animator->controller = Controller();
    return animator;
  }
};

TEST_F(StateSoundAndTrigger, EnteringTheStatePlaysItsSoundOnTheScenesFirstSourceThroughTheLinker) {
  Animator* unlinked = Character(false);
  Step();
  unlinked->Play("Scream");  // no linker: no sound, and no source is needed

  Entity* speaker = CreateEntity("Speaker");
  auto* source = speaker->Add<AudioSource>();
  // With playOnAwake off, the source can start only through the state's behaviour.
  source->playOnAwake = false;
  // The animator is already in "Scream", so it goes back to "Idle" first to make the next Play a
  // real entry.
  unlinked->Play("Idle");
  unlinked->Play("Scream");
  // A source exists by now, so the silence comes from the missing linker.
  EXPECT_FALSE(source->isPlaying());

  Animator* linked = Character(true);
  Step();
  linked->Play("Scream");
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(StateSoundAndTrigger, EdgeClimbTriggerArmsTheSecondTriggerOnContact) {
  Entity* edge = CreateEntity("Edge");
  auto* zone = edge->Add<BoxCollider>();
  zone->SetIsTrigger(true);
  auto* ledge = CreateEntity("Ledge")->Add<BoxCollider>();
  ledge->SetIsTrigger(true);
  ledge->SetEnabled(false);
  edge->Add<EdgeClimbTriggerActivate>()->triggerToActivate = ledge;
  Entity* climber = CreateEntity("Climber");
  // Far from the zone at the origin, so the first two frames show that the ledge is not armed
  // without contact.
  climber->transform().SetPosition({10, 0, 0});
  climber->Add<SphereCollider>();
  Step(2);
  EXPECT_FALSE(ledge->enabled());
  // Moves the climber into the zone; the frames that follow let physics notice the overlap.
  climber->transform().SetPosition({0, 0, 0});
  Step(2);
  EXPECT_TRUE(ledge->enabled());
}

}  // namespace
