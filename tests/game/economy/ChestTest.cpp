/*
 * Follows reward chests from the drawing of an amount to its payment, the reward panel and the
 * closing. Chests come to life in a stepped frame, which draws the reward; AddReward then pays and
 * saves at once, while the panel opens and time stops only after a delay that needs more frames.
 * Payments are mostly read from the stored record, which proves the save as well. Fixtures derived
 * from Chest cover placing a chest at a spot and the shipped prefab.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/CoreFixture.h"
#include "game/core/Helper.h"
#include "game/core/SaveManager.h"
#include "game/economy/ChestBox.h"
#include "game/economy/ChestBoxManager.h"
#include "game/economy/EconomyTypes.h"
#include "platform/random/Random.h"

namespace {

// A fixed frame length lets the tests turn frame counts into seconds: 30 frames are half a second.
constexpr float kFrame = 1.0f / 60.0f;

class Chest : public CoreFixture {
 protected:
  Chest() : save(SaveManager::Instance()) {}

  // A chest with its reward panel (holding the amount's text), after its first frame.
  ChestBox& ChestWithPanel(ChestType type, int minReward, int maxReward) {
    Entity* chestEntity = CreateEntity("Chest");
    Entity* panel = CreateEntity("Panel", chestEntity);
    ChestBox* chest = chestEntity->Add<ChestBox>();
    chest->chestType = type;
    chest->minChestReward = minReward;
    chest->maxChestReward = maxReward;
    chest->rewardedCanvas = panel;
    chest->rewardText = panel->Add<Text>();
    // The fields must be set before this frame, because the reward is drawn from them during it.
    Run(1);
    return *chest;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame, false);
  }
  static SaveState Stored() { return *Helper::Deserialize<SaveState>(PlayerPrefs::GetString("save")); }

  // The live record. A change made here reaches Stored() only once something saves, as AddReward
  // does.
  SaveManager& save;
};

TEST_F(Chest, AShotPaysItsCurrencyNotesTheAmountAndSaves) {
  save.state.cash = 10;
  save.state.golds = 3;
  // Equal bounds give exactly that amount, although the maximum is otherwise left out of the draw.
  // This makes the sums below predictable: 3 + 120 = 123 golds.
  ChestBox& gold = ChestWithPanel(ChestType::Gold, 120, 120);
  EXPECT_EQ(gold.reward, 120);
  gold.AddReward();
  EXPECT_EQ(Stored().golds, 123);
  EXPECT_EQ(Stored().cash, 10);
  EXPECT_EQ(Stored().secreteBoxReward, 120);

  ChestBox& cash = ChestWithPanel(ChestType::Cash, 60, 60);
  cash.AddReward();
  cash.AddReward();  // every hit pays again
  // 10 to start with plus two hits of 60 make 130.
  EXPECT_EQ(Stored().cash, 130);
  EXPECT_EQ(Stored().golds, 123);
  // Holds the last payment, not the sum: 60 after two hits, not 120.
  EXPECT_EQ(Stored().secreteBoxReward, 60);
}

TEST_F(Chest, OpensItsPanelHalfASecondLaterPausesAndCloses) {
  ChestBox& chest = ChestWithPanel(ChestType::Cash, 75, 75);
  Entity& panel = *chest.rewardedCanvas;
  EXPECT_FALSE(panel.activeSelf());
  chest.AddReward();
  Run(25);  // 0.42 s
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  // 35 frames in all, about 0.58 s, which is past the half second.
  Run(10);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(chest.rewardText->text, "75");
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);

  // Closing restarts time and switches off the whole chest, not just its panel.
  chest.CloseBox();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(chest.entity().activeSelf());
}

TEST_F(Chest, WithoutAPanelItPaysButNeverPauses) {
  Entity* bare = CreateEntity("Bare chest");
  ChestBox* chest = bare->Add<ChestBox>();
  Run(1);
  // The bare chest keeps its default range, so the drawn amount is not known beforehand and is
  // compared with itself.
  const int reward = chest->reward;
  chest->AddReward();
  // One second, twice the delay after which a chest with a panel would have paused.
  Run(60);
  EXPECT_EQ(Stored().cash, reward);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Chest, DrawsFromTheMinimumUpToButNotIncludingTheMaximum) {
  // The fixed seed makes the 200 draws repeatable; the set must then hold each of the four values
  // and nothing else.
  platform::DefaultRandom().Seed(7);
  std::set<int> drawn;
  for (int i = 0; i < 200; ++i) drawn.insert(ChestWithPanel(ChestType::Cash, 5, 9).reward);
  EXPECT_EQ(drawn, (std::set<int>{5, 6, 7, 8}));
}

TEST_F(Chest, AMissionStartsWithNoSecretBoxAmountWhateverTheLastOnePaid) {
  // Stands for the amount left by an earlier mission. The chest's first frame clears it, before
  // any payment.
  save.state.secreteBoxReward = 150;
  ChestWithPanel(ChestType::Cash, 50, 200);
  EXPECT_EQ(save.state.secreteBoxReward, 0);
}

class ChestSpots : public Chest {
 protected:
  ChestBoxManager& ManagerWithSpots(int spots) {
    Entity* holder = CreateEntity("Chest spots");
    for (int i = 0; i < spots; ++i) {
      // The spots are ten units apart in x, so each position identifies one spot. They exist
      // before the manager's first frame, in which it collects them and places the chest.
      CreateEntity("Spot", holder)->transform().SetPosition({10.0f * i, 2.0f, -5.0f});
    }
    auto* manager = holder->Add<ChestBoxManager>();
    manager->chestBox = std::make_shared<Prefab>();
    manager->chestBox->root = Json{{"name", "Reward chest"}, {"components", Json::array({{{"type", "ChestBox"}}})}};
    Run(1);
    return *manager;
  }
};

TEST_F(ChestSpots, PlacesOneChestAQuarterMetreAboveADrawnSpot) {
  // The prefab names its component by text, so the type has to be registered before the manager
  // instantiates it.
  TypeRegistry::Get().Register<ChestBox>();
  ChestBoxManager& manager = ManagerWithSpots(3);
  ASSERT_EQ(manager.spawnPoints.size(), 3u);
  const std::vector<ChestBox*> chests = FindObjectsOfType<ChestBox>();
  ASSERT_EQ(chests.size(), 1u);
  // A spot at (20, 2, -5) puts the chest at (20, 2.25, -5).
  EXPECT_EQ(chests[0]->transform().Position(), manager.spawnPoints[manager.currentSpawnPoint] + glm::vec3(0, 0.25f, 0));
}

TEST_F(ChestSpots, NoSpotsNoChest) {
  ManagerWithSpots(0);
  EXPECT_TRUE(FindObjectsOfType<ChestBox>().empty());
}

class ShippedChest : public Chest {
 protected:
  // Types are registered once for the suite and before any prefab is loaded, while the constructor
  // installs the services for each test.
  static void SetUpTestSuite() {
    RegisterEngineTypes();
    RegisterEconomyTypes();
    AudioSystem::UseNullBackend();
  }
  ShippedChest() { InstallEngineServices(engine); }
};

TEST_F(ShippedChest, PaysOpensAndItsCollectButtonClosesIt) {
  Entity* chest = Instantiate(*Assets::Load<Prefab>("prefabs/chest/reward_chest.json"));
  Run(1);
  ChestBox& box = *chest->Get<ChestBox>();
  ASSERT_TRUE(box.rewardedCanvas);
  EXPECT_FALSE(box.rewardedCanvas->activeInHierarchy());
  // The draw is not seeded here, so only the range is checked: 50 up to 199.
  EXPECT_GE(box.reward, 50);
  EXPECT_LT(box.reward, 200);

  box.AddReward();
  Run(40);
  EXPECT_TRUE(box.rewardedCanvas->activeInHierarchy());
  EXPECT_EQ(box.rewardText->text, std::to_string(box.reward));
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(Stored().cash, box.reward);

  // Invoked directly, so the click needs no frame to pass while time stands still.
  box.rewardedCanvas->GetInChildren<Button>()->onClick.Invoke();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(chest->activeSelf());
}

}  // namespace
