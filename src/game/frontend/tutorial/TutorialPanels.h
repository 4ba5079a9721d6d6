#pragma once

#include <string>
#include <vector>

#include "engine/core/Reflection.h"

class Canvas;

// The tutorial's instruction panels, one at a time. The first shows once the mission's
// controls are on screen (an active entity named `showWhenActive`; empty: at once); each
// stays `secondsPerPanel` of game time or until its button calls Next. They hide while game
// time stands still (the pause and mission panels, a load) or the controls are off screen
// (the bullet camera's flight), and come back with them.
class TutorialPanels : public Component {
 public:
  std::vector<Ref<Entity>> panels;
  Ref<Canvas> canvas;
  std::string showWhenActive;
  float secondsPerPanel = 8.0f;

  static void Reflect(TypeBuilder<TutorialPanels>& t);
  void Start() override;
  void Update() override;

  // The next panel, or none after the last.
  void Next();
  // Hides every panel for good.
  void Close();

  // Index of the panel shown; -1 before the first, panels.size() after the last.
  int currentPanel() const { return current_; }

 private:
  void Show(int index);
  bool ControlsOnScreen();

  Ref<Entity> controls_;
  int current_ = -1;
  float shownFor_ = 0.0f;
};
