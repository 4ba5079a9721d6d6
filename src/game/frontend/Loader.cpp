#include "game/frontend/Loader.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
// The engine reports this much progress when the scene is read and ready to activate.
constexpr float kReadyProgress = 0.9f;
}  // namespace

void Loader::Reflect(TypeBuilder<Loader>& t) {
  t.Field("loadingCanvas", &Loader::loadingCanvas)
      .Field("loadingBar", &Loader::loadingBar)
      .Field("loadingText", &Loader::loadingText);
}

void Loader::SetLoadingCanvas(bool isActive) {
  if (loadingCanvas) {
    if (auto* canvas = loadingCanvas->Get<Canvas>()) canvas->SetEnabled(isActive);
  }
  if (loadingBar) loadingBar->fillAmount = 0.0f;
}

float Loader::BarFill(float progress) { return std::clamp(progress / kReadyProgress, 0.0f, 1.0f); }

std::string Loader::PercentText(float progress) { return std::to_string(static_cast<int>(progress * 100.0f)) + "%"; }

void Loader::ShowProgress(float progress) {
  if (loadingBar) loadingBar->fillAmount = BarFill(progress);
  if (loadingText) loadingText->SetText(PercentText(progress));
}

Routine Loader::Loading(int sceneIndex) {
  const float timeScaleBefore = Time::timeScale();
  const Scene* leaving = &SceneManager::GetActiveScene();
  Time::SetTimeScale(0.0f);
  SetLoadingCanvas(true);
  const auto load = SceneManager::LoadSceneAsync(sceneIndex);
  while (!load->isDone()) {
    ShowProgress(load->progress());
    co_await NextFrame{};
  }
  // A routine still running here belongs to a component that outlived the switch, or the
  // load failed and the scene we were leaving is still the active one.
  if (&SceneManager::GetActiveScene() != leaving) co_return;
  Log::Error("Could not load scene " + std::to_string(sceneIndex) + "; staying in scene \"" + leaving->name + "\"");
  SetLoadingCanvas(false);
  Time::SetTimeScale(timeScaleBefore);
}
