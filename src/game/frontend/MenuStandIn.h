#pragma once

#include "engine/core/Reflection.h"
#include "game/frontend/Loader.h"

class Text;

// The menu until the full front end arrives: a title, Play (the mission the player
// record has chosen, behind the loading screen) and Quit. Its buttons call these
// operations through scene events.
class MenuStandIn : public Component {
 public:
  static void Reflect(TypeBuilder<MenuStandIn>& t);
  void Start() override;

  void Play();
  void Quit();

  Loader levelLoader;
  Ref<Text> missionText;  // the mission Play starts, by map title and level number

 private:
  void ShowChosenMission();
};
