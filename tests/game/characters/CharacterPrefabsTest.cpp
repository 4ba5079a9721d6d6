/*
 * Spawns shipped character prefabs on the fixture's engine and checks that their parts are wired
 * together the way the mission expects. Characters are built under the fixture's inactive holder,
 * given a target where they hunt, and then woken together, so whatever runs on waking already sees
 * the finished setup. The first test walks a table of prefabs through one shared simulation, and
 * the others put a zombie and a human in a chosen position to look at billboards and at the
 * marker.
 */
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/characters/ChangeZombieShader.h"
#include "game/characters/CharactersFixture.h"
#include "game/characters/DamageEffector.h"
#include "game/characters/ModelSelector.h"
#include "game/characters/MyNPCAttack.h"
#include "game/characters/NPCSound.h"
#include "game/mission/CanvasLookAt.h"
#include "kits/hud_markers/HudMarker.h"

namespace {

// The file is the bare prefab name; the test adds the folder and the .json ending. The enemy flag
// selects which set of expectations the character must meet.
struct PrefabCase {
  const char* file;
  bool enemy;
};

const PrefabCase kPrefabs[] = {
    {"zombie_walker", true}, {"zombie_worker", true}, {"zombie_townsfolk", true}, {"zombie_brute", true},
    {"wolf", true},          {"boar", true},          {"human_farmer", false},    {"human_townsperson", false},
    {"human_worker", false},
};

class CharacterPrefabsTest : public CharactersTest {};

// Every shipped character wakes and plays cleanly on the yard, with the tags, hit colliders,
// health bar and death effect the mission relies on, and its rig matches its clips.
TEST_F(CharacterPrefabsTest, EveryCharacterIsCompleteAndWakesCleanly) {
  // The navmesh has to be baked before the characters wake, since the enemies are later expected
  // to have walked.
  Yard();
  Entity* human = Spawn("prefabs/characters/human_farmer.json", {0, 0, 20});
  // Capturing starts before the table's prefabs are loaded, so a warning from loading them fails
  // the test just as one from playing them does.
  LogCapture log;
  struct Spawned {
    Entity* e;
    const PrefabCase* c;
    glm::vec3 start;
  };
  std::vector<Spawned> spawned;
  float x = -16.0f;
  for (const PrefabCase& c : kPrefabs) {
    // The step is added before use, so the row runs from x = -12.5 for the first prefab to 15.5
    // for the ninth, well inside the yard's 30 metres to either side.
    Entity* e = Spawn(std::string("prefabs/characters/") + c.file + ".json", {x += 3.5f, 0, 0});
    ASSERT_NE(e, nullptr) << c.file;
    if (c.enemy) e->Get<NPCAI>()->actualTarget = human;
    // The position is noted before waking, as the reference for whether an enemy has walked.
    spawned.push_back({e, &c, e->transform().Position()});
  }
  Wake();
  RunSeconds(8.0f);
  for (const LogCapture::Line& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Info) << line.text;

  for (auto [e, c, start] : spawned) {
    SCOPED_TRACE(c->file);
    EXPECT_EQ(e->tag, c->enemy ? "Zombie" : "Human");
    ASSERT_NE(e->Get<NPCAI>(), nullptr);
    EXPECT_EQ(e->Get<NPCAI>()->IsEnemy(), c->enemy);
    // The reference is taken without a null check, so a prefab lacking NPCHealth stops the run
    // here instead of reporting a failure.
    const NPCHealth& health = *e->Get<NPCHealth>();
    EXPECT_TRUE(health.npc.healthBar);
    EXPECT_TRUE(health.npc.damageRewardText);
    ASSERT_TRUE(health.npc.cashRewardTransform);
    EXPECT_FALSE(health.npc.cashRewardTransform->activeSelf());
    ASSERT_TRUE(health.particleSystem) << "no death effect";
    EXPECT_FALSE(health.particleSystem->IsAlive()) << "the death effect played before the death";
    EXPECT_FALSE(health.deathParticle) << "the death effect would destroy itself";

    std::vector<DamageEffector*> receivers = e->GetAllInChildren<DamageEffector>();
    if (c->enemy) {
      ASSERT_EQ(receivers.size(), 2u);
      int heads = 0, bodies = 0;
      for (DamageEffector* r : receivers) {
        // Tag and collider must sit on the same entity to count: the condition adds 1 or 0, so a
        // head tag without its sphere leaves the total at 0.
        heads += r->entity().CompareTag("ZombieHead") && r->Get<SphereCollider>();
        bodies += r->entity().CompareTag("ZombieBody") && r->Get<BoxCollider>();
        // A receiver has to point at this very character's health, or hits would be charged to
        // another one.
        EXPECT_EQ(r->npchealth.Get(), &health);
      }
      EXPECT_EQ(heads, 1);
      EXPECT_EQ(bodies, 1);
      EXPECT_NE(e->Get<MyNPCAttack>(), nullptr);
      EXPECT_NE(e->Get<NPCSound>(), nullptr);
      const ChangeZombieShader& look = *e->Get<ChangeZombieShader>();
      EXPECT_GE(look.bodyMeshRenderer.size(), 10u);
      // The two lists run in parallel, one default material for each body renderer, so that the
      // normal look can be put back after the see-through one.
      EXPECT_EQ(look.bodyDefaultMaterial.size(), look.bodyMeshRenderer.size());
      EXPECT_TRUE(look.seeThroughMaterial);
      EXPECT_GT(FlatDistance(e->transform().Position(), start), 1.0f) << "did not set off after its start delay";
    } else {
      ASSERT_EQ(receivers.size(), 1u);
      EXPECT_NE(receivers[0]->Get<BoxCollider>(), nullptr);
      EXPECT_NE(e->Get<ModelSelector>(), nullptr);
      const SphereCollider* sphere = e->Get<SphereCollider>();
      ASSERT_NE(sphere, nullptr);
      EXPECT_TRUE(sphere->isTrigger());
    }
  }
}

// A canvas reads from its +Z side: turned to the camera, a character's bar and marker must show
// that side to it, or the reward text reads mirrored and the bar drains the wrong way.
TEST_F(CharacterPrefabsTest, BillboardsShowTheirReadableSideToTheCamera) {
  Entity* human = Spawn("prefabs/characters/human_farmer.json", {0, 0, -30});
  Entity* zombie = Spawn("prefabs/characters/zombie_walker.json", {0, 0, 0});
  zombie->Get<NPCAI>()->actualTarget = human;
  // Turning the zombie keeps a canvas from facing the camera merely because its parent does.
  zombie->transform().SetEulerAngles({0, 70, 0});
  Entity* camera = CreateEntity("Camera");
  camera->transform().SetPosition({25, 12, 55});
  Wake();
  // The search has to include inactive objects, because the reward marker is hidden until the
  // reward status is set below.
  std::vector<CanvasLookAt*> billboards = zombie->GetAllInChildren<CanvasLookAt>(true);
  ASSERT_EQ(billboards.size(), 2u);
  for (CanvasLookAt* billboard : billboards) billboard->camera = camera;
  zombie->Get<NPCHealth>()->npc.SetRewardStatus(true);
  Run(2);
  for (CanvasLookAt* billboard : billboards) {
    const Transform& canvas = billboard->transform();
    const glm::vec3 readableSide = canvas.TransformDirection({0, 0, 1});
    const glm::vec3 toCamera = glm::normalize(camera->transform().Position() - canvas.Position());
    // A dot product above 0.99 allows about 8 degrees between the canvas's +Z and the direction to
    // the camera; a canvas turned backwards would give nearly -1.
    EXPECT_GT(glm::dot(readableSide, toCamera), 0.99f) << billboard->entity().name;
  }
}

// The detector switches the marker off before the marker has woken, so the marker must start hidden.
TEST_F(CharacterPrefabsTest, AHumansMarkerStaysHiddenUntilAZombieComesClose) {
  Yard();
  Entity* human = Spawn("prefabs/characters/human_worker.json", {0, 0, 0});
  // At 30 metres the zombie is too far off to bring up the marker; the later move to 3.5 metres is
  // what must switch it on.
  Entity* zombie = Spawn("prefabs/characters/zombie_worker.json", {0, 0, 30});
  zombie->Get<NPCAI>()->actualTarget = human;
  Wake();
  Run(2);
  HudMarker* marker = human->GetInChildren<HudMarker>(true);
  ASSERT_NE(marker, nullptr);
  EXPECT_FALSE(marker->enabled());
  // Being disabled is not enough: the marker is drawn through its canvas group, so the alpha must
  // be 0 as well.
  EXPECT_FLOAT_EQ(marker->Get<CanvasGroup>()->alpha, 0.0f) << "a switched-off marker shows";
  zombie->transform().SetPosition({0, 0, 3.5f});
  Run(3);
  EXPECT_TRUE(marker->enabled());
}

}  // namespace
