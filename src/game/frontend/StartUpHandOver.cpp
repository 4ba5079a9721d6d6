#include "game/frontend/StartUpHandOver.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

void StartUpHandOver::Reflect(TypeBuilder<StartUpHandOver>& t) {
  t.Field("loader", &StartUpHandOver::loader)
      .Field("sceneIndex", &StartUpHandOver::sceneIndex, {0, 1000})
      .Field("titleCard", &StartUpHandOver::titleCard)
      .Field("fadeSeconds", &StartUpHandOver::fadeSeconds, {0.0f, 10.0f});
}

void StartUpHandOver::Start() { StartRoutine(FadeInAndHandOver()); }

Routine StartUpHandOver::FadeInAndHandOver() {
  for (float shown = 0.0f; titleCard && shown < fadeSeconds; shown += Time::deltaTime()) {
    titleCard->SetAlpha(shown / fadeSeconds);
    co_await NextFrame{};
  }
  if (titleCard) titleCard->SetAlpha(1.0f);
  co_await loader.Loading(sceneIndex);
}
