#include "game/frontend/tutorial/TutorialPanels.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

void TutorialPanels::Reflect(TypeBuilder<TutorialPanels>& t) {
  t.Field("panels", &TutorialPanels::panels)
      .Field("canvas", &TutorialPanels::canvas)
      .Field("showWhenActive", &TutorialPanels::showWhenActive)
      .Field("secondsPerPanel", &TutorialPanels::secondsPerPanel, {0, 600})
      .Operation("Next", &TutorialPanels::Next)
      .Operation("Close", &TutorialPanels::Close);
}

void TutorialPanels::Start() { Show(-1); }

void TutorialPanels::Update() {
  const bool shown = Time::timeScale() > 0.0f && ControlsOnScreen();
  if (canvas && canvas->enabled() != shown) canvas->SetEnabled(shown);
  if (!shown || current_ >= static_cast<int>(panels.size())) return;
  if (current_ < 0) {
    Show(0);
    return;
  }
  shownFor_ += Time::deltaTime();
  if (secondsPerPanel > 0.0f && shownFor_ >= secondsPerPanel) Next();
}

bool TutorialPanels::ControlsOnScreen() {
  if (showWhenActive.empty()) return true;
  if (!controls_) controls_ = FindEntity(showWhenActive);
  return controls_ && controls_->activeInHierarchy();
}

void TutorialPanels::Next() {
  if (current_ < static_cast<int>(panels.size())) Show(current_ + 1);
}

void TutorialPanels::Close() { Show(static_cast<int>(panels.size())); }

void TutorialPanels::Show(int index) {
  current_ = index;
  shownFor_ = 0.0f;
  for (int i = 0; i < static_cast<int>(panels.size()); ++i) {
    if (panels[i]) panels[i]->SetActive(i == index);
  }
}
