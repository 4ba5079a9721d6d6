/*
 * Drives the cover's alpha from the absolute game clock in four phases: clear, dim, hold and
 * reveal. With both times at 3, the cover clears from 0 to 1 s, dims from 3 to 4 s, holds until
 * about 7 s and is gone at about 8 s, when `isLoading` ends the work.
 */
#include "game/mission/FadeManager.h"

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

void FadeManager::Reflect(TypeBuilder<FadeManager>& t) {
  t.Field("fadeImage", &FadeManager::fadeImage)
      .Field("loadingTime", &FadeManager::loadingTime)
      .Field("gamePlayLoadTime", &FadeManager::gamePlayLoadTime)
      .Field("loadTime", &FadeManager::loadTime)
      .Field("waitTimer", &FadeManager::waitTimer)
      .Field("isLoading", &FadeManager::isLoading);
}

void FadeManager::Start() {
  if (fadeImage) fadeImage->alpha = 1.0f;
  const float now = Time::time();
  loadTime = now < loadingTime ? loadingTime : now;
}

void FadeManager::Update() {
  if (!isLoading || !fadeImage) return;
  const float now = Time::time();
  if (now < loadingTime && fadeImage->alpha > 0.0f) fadeImage->alpha = 1.0f - now;
  if (now >= loadingTime && loadTime != 0.0f) {
    fadeImage->alpha = now - loadingTime;
    if (fadeImage->alpha >= 1.0f) WaitForSceneReload();
  }
}

void FadeManager::WaitForSceneReload() {
  waitTimer += Time::deltaTime();
  if (waitTimer < gamePlayLoadTime) return;
  // Overwrites the alpha that Update set earlier in the same frame; at 7.5 s it gives 1 - (7.5 - 1
  // - 6) = 0.5.
  fadeImage->alpha = 1.0f - (Time::time() - 1.0f - (loadingTime + gamePlayLoadTime));
  if (fadeImage->alpha <= 0.0f) isLoading = false;
}
