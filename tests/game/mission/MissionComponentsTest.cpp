/*
 * Exercises small mission components, each on a few entities built in code on top of the mission
 * fixture. A test wires a component to its neighbours, steps frames and reads the effect from
 * them, such as a group's alpha, a marker's enabled flag or a button's interactable flag. The
 * changes arrive with the frames, so the tests step between causing one and checking it. Durations
 * are checked from both sides, with one count of frames just short of the limit and another just
 * past it.
 */
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/ChangeZombieShader.h"
#include "game/characters/NPCHealth.h"
#include "game/mission/BloodEffect.h"
#include "game/mission/CompanionCanvases.h"
#include "game/mission/FadeManager.h"
#include "game/mission/MissionFlowFixture.h"
#include "game/mission/PlayerMove.h"
#include "game/mission/RadarButtonFillBar.h"
#include "game/mission/ZombieDetector.h"
#include "kits/hud_markers/HudMarker.h"

namespace {

using MissionComponents = MissionFlowTest;

TEST_F(MissionComponents, TheFadeClearsHoldsOpaqueAndClearsAgainOnTheApplicationsClock) {
  struct Moment {
    float time;
    float alpha;
  };
  // The times must ascend, as the clock only runs forward. Alpha is not held to 0..1: it rises by
  // one a second from 3 s on, giving 0.5 at 3.5 s and 2.0 at 5 s.
  const Moment moments[] = {{0.5f, 0.5f}, {2.5f, 0.0f}, {3.5f, 0.5f}, {5.0f, 2.0f}, {7.5f, 0.5f}};
  auto* group = CreateEntity("Cover")->Add<CanvasGroup>();
  auto* fade = CreateEntity("Fade")->Add<FadeManager>();
  fade->fadeImage = group;
  // The millisecond of slack in the wait absorbs rounding in the summed frame times. One frame too
  // many would shift alpha by about 0.017, nearly the whole tolerance.
  for (const Moment& m : moments) {
    while (Time::time() < m.time - 0.001f) Step();
    SCOPED_TRACE(testing::Message() << "at " << Time::time() << " s");
    // Alpha may run below zero while clear, so negative values are read as zero.
    EXPECT_NEAR(std::max(group->alpha, 0.0f), m.alpha, 0.02f);
  }
  EXPECT_TRUE(fade->isLoading);
  while (Time::time() < 8.1f) Step();
  EXPECT_FALSE(fade->isLoading);
  EXPECT_LE(group->alpha, 0.0f);
}

TEST_F(MissionComponents, AFadeEnteredLateGoesStraightToOpaqueAndHoldsBeforeClearing) {
  // Ten seconds put the application's clock past the whole opening sequence before the fade
  // exists.
  Step(600);
  auto* group = CreateEntity("Cover")->Add<CanvasGroup>();
  auto* fade = CreateEntity("Fade")->Add<FadeManager>();
  fade->fadeImage = group;
  Step();
  EXPECT_GE(group->alpha, 1.0f);
  Step(170);  // just under the 3 s hold
  EXPECT_TRUE(fade->isLoading);
  EXPECT_GE(group->alpha, 1.0f);
  // The fade has now run 191 frames, about 3.18 s, which is past the hold.
  Step(20);
  EXPECT_FALSE(fade->isLoading);
}

TEST_F(MissionComponents, HeldMoveButtonsSlideTheRigAlongItsOwnAxisWhateverTheAxisSays) {
  Entity* rig = CreateEntity("Rig");
  // Turned by 90 degrees, the rig's sideways axis is at right angles to the world's, so a slide
  // along world X would measure zero here.
  rig->transform().SetEulerAngles(glm::vec3(0, 90, 0));
  auto* move = rig->Add<PlayerMove>();
  const glm::vec3 left = -rig->transform().Right();
  // D asks for the opposite direction throughout, which shows that the held button overrides the
  // axis.
  Input::InjectKey(KeyCode::D, true);
  move->MoveLeft();
  Step(60);
  EXPECT_NEAR(glm::dot(rig->transform().Position(), left), 2.0f, 0.05f);

  move->StopMove();
  // The first second covered 2 m, so half a second the other way takes back 1 m.
  Step(30);
  EXPECT_NEAR(glm::dot(rig->transform().Position(), left), 1.0f, 0.05f);  // the axis drives again, to the right
  Input::InjectKey(KeyCode::D, false);
}

// A human with the detector and its marker, and a zombie whose body collider can be moved.
class Detector : public MissionFlowTest {
 protected:
  // The zombie's health sits on the parent and its tagged collider on a child, so moving the
  // parent carries the collider along. The human's sphere gets no radius or trigger setting here;
  // the test expects the detector to supply both.
  Detector() {
    Entity* human = CreateEntity("Human");
    human->tag = "Human";
    human->Add<SphereCollider>();
    humanHealth = human->Add<NPCHealth>();
    Entity* canvas = CreateEntity("Marker Canvas", human);
    canvas->Add<RectTransform>();
    canvas->Add<Canvas>();
    Entity* markerEntity = CreateEntity("Marker", canvas);
    markerEntity->Add<RectTransform>();
    marker = markerEntity->Add<HudMarker>();
    detector = human->Add<ZombieDetector>();

    Entity* zombie = CreateEntity("Zombie");
    zombie->tag = "Zombie";
    zombieHealth = zombie->Add<NPCHealth>();
    body = CreateEntity("BodyHit", zombie);
    body->tag = "ZombieBody";
    body->Add<BoxCollider>();
    Place(glm::vec3(30, 0, 0));
  }
  void Place(glm::vec3 where) {
    zombieHealth->transform().SetPosition(where);
    // Gives physics and the detector frames in which to notice the new position.
    Step(3);
  }

  NPCHealth* humanHealth;
  NPCHealth* zombieHealth;
  HudMarker* marker;
  ZombieDetector* detector;
  Entity* body;
};

TEST_F(Detector, AZombieBodyInsideALivingHumansSphereLightsItsMarkerUntilEitherDiesOrItLeaves) {
  EXPECT_EQ(detector->sc->radius(), 5.0f);
  EXPECT_TRUE(detector->sc->isTrigger());
  EXPECT_FALSE(marker->enabled());

  Place(glm::vec3(3, 0, 0));
  EXPECT_TRUE(marker->enabled());
  Place(glm::vec3(30, 0, 0));
  EXPECT_FALSE(marker->enabled());

  Place(glm::vec3(3, 0, 0));
  zombieHealth->npc.currentHealth = 0;
  Step(2);
  EXPECT_FALSE(marker->enabled());

  // The zombie has not moved, so the marker must light again without a new contact: health is
  // looked at while the body stays inside, not only on entry.
  zombieHealth->npc.currentHealth = 50;
  Step(2);
  EXPECT_TRUE(marker->enabled());
  humanHealth->npc.currentHealth = 0;
  Step(2);
  EXPECT_FALSE(marker->enabled());
}

TEST_F(MissionComponents, TheRadarButtonStaysDisabledForResetOverReduceFrames) {
  Entity* zombie = CreateEntity("Zombie");
  auto* shader = zombie->Add<ChangeZombieShader>();
  shader->timeToReduce = 1.0f;
  // Reset over reduce is 60 / 1, so the button stays off for 60 frames: still disabled after 59,
  // usable again after 61.
  shader->timeToReset = 60.0f;
  Entity* radar = CreateEntity("Radar");
  radar->Add<RectTransform>();
  auto* fill = radar->Add<Image>();
  auto* button = radar->Add<Button>();
  auto* bar = radar->Add<RadarButtonFillBar>();
  bar->fillBar = fill;
  Step();

  bar->ClickRadar();
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(fill->fillAmount, 1.0f);
  Step(59);
  EXPECT_FALSE(button->interactable);
  Step(2);
  EXPECT_TRUE(button->interactable);
}

TEST_F(MissionComponents, BloodFollowsTheHitCharacterForTwoSecondsAndNeedsItsTemplate) {
  Entity* zombie = CreateEntity("Zombie");
  zombie->transform().SetPosition(glm::vec3(4, 0, 9));
  auto* collider = zombie->Add<BoxCollider>();
  RaycastHit hit;
  hit.collider = collider;
  hit.transform = &zombie->transform();

  BloodEffect& blood = BloodEffect::Instance();
  // With no template set the call must leave the character without a child.
  blood.GenerateBloodEffect(hit);
  EXPECT_TRUE(zombie->children().empty());

  auto prefab = std::make_shared<Prefab>();
  prefab->root = {{"name", "Blood"}};
  blood.bloodEffect = prefab;
  blood.GenerateBloodEffect(hit);
  ASSERT_EQ(zombie->children().size(), 1u);
  Entity* spurt = zombie->children()[0];
  EXPECT_EQ(spurt->transform().Position(), glm::vec3(4, 0, 9));
  // The spurt is a child of the character, so it moves along at once, without a frame in between.
  zombie->transform().SetPosition(glm::vec3(0, 0, 0));
  EXPECT_EQ(spurt->transform().Position(), glm::vec3(0, 0, 0));

  // 115 frames are 1.92 s, just inside the two seconds; ten more make 2.08 s.
  Step(115);
  EXPECT_EQ(zombie->children().size(), 1u);
  Step(10);
  EXPECT_TRUE(zombie->children().empty());
}

TEST_F(MissionComponents, CompanionsComeAndGoWithTheGamePlayCanvas) {
  Entity* hud = CreateEntity("HUD");
  auto* own = hud->Add<Canvas>();
  auto* rigControls = CreateEntity("Rig Controls")->Add<Canvas>();
  Entity* marker = CreateEntity("In Play");
  auto* companions = hud->Add<CompanionCanvases>();
  companions->companions = {rigControls};
  // Canvases are switched through their enabled flag and entities through their active flag.
  // Neither companion sits under the HUD, so only the component can link them to its canvas.
  companions->companionEntities = {marker};
  // Showing and hiding are both covered, and the second hide proves the link still works after a
  // full round.
  for (bool shown : {false, true, false}) {
    own->SetEnabled(shown);
    Step();
    EXPECT_EQ(rigControls->enabled(), shown);
    EXPECT_EQ(marker->activeSelf(), shown);
  }
}

}  // namespace
