#pragma once

#include <memory>

#include "engine/core/Reflection.h"

class AudioSource;
class Image;
class Sprite;
class Text;

// The menu's options panel: the music and sound switches and the touch-look sensitivity
// (a fill bar and a percentage). Every change is written to the player record at once.
class OptionsManager : public Component {
 public:
  static constexpr float kSensitivityStep = 0.01f;
  static constexpr float kMinSensitivity = 0.01f;
  static constexpr float kMaxSensitivity = 0.1f;

  Ref<Entity> optionPanel;
  std::shared_ptr<Sprite> musicOnSprite, musicOffSprite;
  std::shared_ptr<Sprite> soundOnSprite, soundOffSprite;
  Ref<Image> sensitivityFillBar;
  Ref<Text> sensitivityPercentageText;
  Ref<Image> musicBtnImage, soundBtnImage;
  Ref<AudioSource> backgroundMusic;
  Ref<AudioSource> clickSound;  // the click's source, found on the first frame
  bool isMusicOn = true;  // working copies of the switches
  bool isSoundOn = true;

  static void Reflect(TypeBuilder<OptionsManager>& t);
  void Start() override;

  void OpenOptionPanel();
  void ClosePanel();
  void SetMusic();
  void SetSound();
  void IncreaseSensitivity();
  void ReduceSensivity();
  void InitOptions();
  static void SetBtnGUI(Image* image, const std::shared_ptr<Sprite>& onSprite, const std::shared_ptr<Sprite>& offSprite,
                        bool isSpriteOnStatus);

 private:
  void ShowSensitivity(float value);
  void StoreSensitivity(float value);
  void FollowMusicSwitch();
};
