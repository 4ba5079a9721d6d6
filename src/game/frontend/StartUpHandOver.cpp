#include "game/frontend/StartUpHandOver.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

void StartUpHandOver::Reflect(TypeBuilder<StartUpHandOver>& t) {
  t.Field("loader", &StartUpHandOver::loader)
      .Field("titleCard", &StartUpHandOver::titleCard)
      .Field("fadeSeconds", &StartUpHandOver::fadeSeconds, {0.0f, 10.0f})
      .Field("coverSeconds", &StartUpHandOver::coverSeconds, {0.0f, 60.0f});
}

void StartUpHandOver::Start() { StartRoutine(FadeInAndCover()); }

Routine StartUpHandOver::FadeInAndCover() {
  float shown = 0.0f;
  for (; titleCard && shown < fadeSeconds; shown += Time::deltaTime()) {
    titleCard->SetAlpha(shown / fadeSeconds);
    co_await NextFrame{};
  }
  if (titleCard) titleCard->SetAlpha(1.0f);
  co_await WaitSeconds{std::max(0.0f, coverSeconds - shown)};
  loader.SetLoadingCanvas(true);
}
