/*
 * Builds the options panel by hand and checks its sensitivity steps, its music and sound switches,
 * and what is left of them after a restart. A change made through the panel shows in its text or
 * images, reaches the sound objects and is written to the stored record. Menu can be called again
 * for a second visit or a new launch, and then meets whatever the earlier one left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/all/EngineTypes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/all/GameTypes.h"
#include "game/core/RestartFixture.h"
#include "game/frontend/BackgroundMusic.h"
#include "game/frontend/ClickSound.h"
#include "game/frontend/OptionsManager.h"
#include "support/GameTypesOnce.h"

namespace {

void InstallGame(Engine& engine) {
  RegisterGameTypesOnce();
  InstallEngineServices(engine);
}

// The options panel in a menu that holds the click and the music, relaunched at will.
class Options : public RestartFixture {
 protected:
  Options() : RestartFixture(InstallGame) {}

  // The click and the music are created before the panel, so that it can find them when it starts.
  // The frame at the end lets the components start before a test touches them.
  OptionsManager& Menu() {
    Instantiate(*Assets::Load<Prefab>("prefabs/frontend/click_sound.json"));
    Instantiate(*Assets::Load<Prefab>("prefabs/frontend/background_music.json"));
    Entity* panel = CreateEntity("Options");
    auto* options = panel->Add<OptionsManager>();
    // The panel is its own optionPanel, so once the first frame has closed it, the whole entity is
    // inactive.
    options->optionPanel = panel;
    // Four separate sprites, so that comparing pointers tells which one a button shows.
    options->musicOnSprite = std::make_shared<Sprite>();
    options->musicOffSprite = std::make_shared<Sprite>();
    options->soundOnSprite = std::make_shared<Sprite>();
    options->soundOffSprite = std::make_shared<Sprite>();
    options->musicBtnImage = CreateEntity("Music", panel)->Add<Image>();
    options->soundBtnImage = CreateEntity("Sound", panel)->Add<Image>();
    options->sensitivityFillBar = CreateEntity("Sensitivity Bar", panel)->Add<Image>();
    options->sensitivityPercentageText = CreateEntity("Sensitivity", panel)->Add<Text>();
    Frame();
    return *options;
  }
  static AudioSource& Music() { return *FindObjectOfType<BackgroundMusic>()->audioSource(); }
  static AudioSource& Click() { return *ClickSound::Instance().audioSource(); }
};

TEST_F(Options, SensitivityStepsInSinglePrecisionWithinItsBoundsAndIsStored) {
  enum class Press { Increase, Reduce };
  struct Steps {
    float stored;
    Press press;
    std::vector<std::string> shown;
  };
  // A press moves the value by 0.01, which shows as 10 %. Repeated float addition falls just short
  // of 0.09 and the text cuts the fraction off, hence 89 % and not 90 %. From 99 % one more press
  // is still allowed and stops at 100 %; the repeated last text shows that the bound holds. At the
  // lower end it stops at 10 %.
  const Steps cases[] = {
      {0.06f, Press::Increase, {"70 %", "80 %", "89 %", "99 %", "100 %", "100 %"}},
      {0.06f, Press::Reduce, {"49 %", "40 %", "30 %", "20 %", "10 %", "10 %"}},
      {0.12f, Press::Increase, {"120 %"}},  // above the top from an earlier build: left alone
      {0.12f, Press::Reduce, {"110 %", "100 %"}},
  };
  for (const Steps& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.stored);
    // Set before the panel is built, because the panel takes the value up when it starts.
    Record().sensitivityMultiplyer = c.stored;
    OptionsManager& options = Menu();
    for (const std::string& text : c.shown) {
      if (c.press == Press::Increase) options.IncreaseSensitivity();
      else options.ReduceSensivity();
      EXPECT_EQ(options.sensitivityPercentageText->text, text);
      EXPECT_EQ(Stored().sensitivityMultiplyer, Record().sensitivityMultiplyer);
    }
    // The bar is full at 0.1, so a stored 0.12 must give 1 and not 1.2.
    EXPECT_FLOAT_EQ(options.sensitivityFillBar->fillAmount, std::min(1.0f, Record().sensitivityMultiplyer * 10.0f));
    // Removes this round's panel, so that the next round starts with only its own.
    Destroy(&options.entity());
  }
}

TEST_F(Options, TheStoredSensitivityIsShownOnTheFirstFrame) {
  OptionsManager& options = Menu();
  // A new record holds 0.06, which reads as 60 % and fills 0.6 of the bar.
  EXPECT_EQ(options.sensitivityPercentageText->text, "60 %");
  EXPECT_FLOAT_EQ(options.sensitivityFillBar->fillAmount, 0.6f);
  EXPECT_FALSE(options.optionPanel->activeSelf());
}

TEST_F(Options, SwitchesStopTheirSoundsAndAreKeptAcrossARestart) {
  OptionsManager& options = Menu();
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(options.musicBtnImage->sprite, options.musicOnSprite);

  options.SetMusic();
  options.SetSound();
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_FALSE(Click().isPlaying());
  ClickSound::Instance().PlayClickSound();
  EXPECT_FALSE(Click().isPlaying());  // muted
  EXPECT_FALSE(Stored().IsMusicOn);
  EXPECT_FALSE(Stored().IsSoundOn);

  // From here on only the stored record carries over; the references taken before belong to the
  // earlier run and are not used again.
  Restart();
  OptionsManager& relaunched = Menu();
  EXPECT_FALSE(relaunched.isMusicOn);
  EXPECT_FALSE(relaunched.isSoundOn);
  EXPECT_EQ(relaunched.musicBtnImage->sprite, relaunched.musicOffSprite);
  EXPECT_EQ(relaunched.soundBtnImage->sprite, relaunched.soundOffSprite);
  EXPECT_FALSE(Music().isPlaying());

  relaunched.SetSound();  // on again: the click sounds once
  EXPECT_TRUE(Click().isPlaying());
  EXPECT_TRUE(Stored().IsSoundOn);
  relaunched.SetMusic();
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_TRUE(Stored().IsMusicOn);
}

// The music and the click live on across loads; the menu's own copies of them go, and the
// switch must reach the survivors.
TEST_F(Options, ASecondMenuVisitSwitchesTheMusicThatLivedOn) {
  Menu().SetMusic();
  OptionsManager& again = Menu();
  // The panel must hold the surviving music and not the copy just created, or its switch would
  // have no audible effect.
  EXPECT_EQ(again.backgroundMusic.Get(), &Music());
  EXPECT_FALSE(Music().isPlaying());
  again.SetMusic();
  EXPECT_TRUE(Music().isPlaying());
}

TEST_F(Options, OpeningWithoutAPanelLogsAndClosingDoesNothing) {
  OptionsManager& options = Menu();
  // Cleared only after the panel has started, so the missing field is met by opening and closing
  // alone.
  options.optionPanel = nullptr;
  options.OpenOptionPanel();
  options.ClosePanel();
  EXPECT_TRUE(log.Contains("!Options panel field is empty"));
}

}  // namespace
