/*
 * Checks the changeable looks of the characters: the see-through material the radar puts on a
 * zombie, the skin the wolves share, and the hair and face a human wears. The tests work by
 * comparing material and texture pointers, so equal means the same shared object and not merely a
 * similar one.
 */
#include <algorithm>
#include <set>

#include "engine/render/MeshRenderer.h"
#include "game/characters/ChangeZombieShader.h"
#include "game/characters/CharactersFixture.h"
#include "game/characters/DinoTextureSelector.h"
#include "game/characters/ModelSelector.h"

namespace {

class LooksTest : public CharactersTest {};

// Collects the first material of each body renderer in list order, so the result can be compared
// directly with bodyDefaultMaterial.
std::vector<std::shared_ptr<Material>> Worn(const ChangeZombieShader& look) {
  std::vector<std::shared_ptr<Material>> worn;
  for (const Ref<MeshRenderer>& body : look.bodyMeshRenderer) worn.push_back(body->material(0));
  return worn;
}

// The period counts frames: 8 / 0.01 = 800 of them, and a second radar use does not lengthen it.
TEST_F(LooksTest, TheRadarLookLastsEightHundredFramesWhateverTheSecondUse) {
  Entity* human = Spawn("prefabs/characters/human_farmer.json", {0, 0, -30});
  Entity* zombie = Spawn("prefabs/characters/zombie_walker.json", {0, 0, 0});
  zombie->Get<NPCAI>()->actualTarget = human;
  Wake();
  Run(1);
  ChangeZombieShader& look = *zombie->Get<ChangeZombieShader>();
  const auto own = Worn(look);
  ASSERT_EQ(own, look.bodyDefaultMaterial);
  look.SetSeeThrough();
  for (const auto& material : Worn(look)) EXPECT_EQ(material, look.seeThroughMaterial);
  Run(100);
  look.SetSeeThrough();
  // The 100 frames before the second use and these 699 make 799, one short of the end. Had the
  // second use restarted the count, the look would last until frame 900.
  Run(699);
  EXPECT_TRUE(look.isSetSeeThrough);
  EXPECT_EQ(Worn(look)[0], look.seeThroughMaterial);
  Run(1);
  EXPECT_FALSE(look.isSetSeeThrough);
  EXPECT_EQ(Worn(look), own);
  // The timer must be back at 0, or the next use would be cut short.
  EXPECT_FLOAT_EQ(look.timer, 0.0f);
}

TEST_F(LooksTest, AnimalsShareTheSkinDrawnLastAndHumansWearOneHairAndOneFace) {
  Entity* human = Spawn("prefabs/characters/human_farmer.json", {0, 0, 0});
  Entity* wolfA = Spawn("prefabs/characters/wolf.json", {3, 0, 0});
  Entity* wolfB = Spawn("prefabs/characters/wolf.json", {6, 0, 0});
  for (Entity* wolf : {wolfA, wolfB}) wolf->Get<NPCAI>()->actualTarget = human;
  Wake();
  Run(1);
  const auto& skins = wolfA->Get<DinoTextureSelector>()->textures;
  ASSERT_EQ(skins.size(), 3u);
  MeshRenderer& furA = *wolfA->Get<DinoTextureSelector>()->dinoRenderer;
  MeshRenderer& furB = *wolfB->Get<DinoTextureSelector>()->dinoRenderer;
  // Both wolves hold the same material object, so a texture set through one appears on the other.
  ASSERT_EQ(furA.material(0), furB.material(0));
  std::set<const Texture*> drawn;
  // Switching a selector off and on makes it draw again. The wolves take turns, and since the
  // material is shared, either one's fur shows the latest draw. The fixture seeds the random
  // sequence, so the result repeats from run to run.
  for (int i = 0; i < 12; ++i) {
    Entity* last = i % 2 ? wolfA : wolfB;
    last->Get<DinoTextureSelector>()->SetEnabled(false);
    last->Get<DinoTextureSelector>()->SetEnabled(true);
    EXPECT_NE(std::find(skins.begin(), skins.end(), furA.material(0)->texture), skins.end());
    drawn.insert(furB.material(0)->texture.get());
  }
  EXPECT_GT(drawn.size(), 1u) << "the skin is not drawn";

  const ModelSelector& selector = *human->Get<ModelSelector>();
  for (const auto* models : {&selector.hairModels, &selector.faceModels}) {
    ASSERT_GE(models->size(), 2u);
    int shown = 0;
    // Each active model adds 1, so none shown and two shown both fail.
    for (const Ref<Entity>& model : *models) shown += model->activeSelf();
    EXPECT_EQ(shown, 1);
  }
}

}  // namespace
