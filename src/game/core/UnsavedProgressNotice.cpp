/*
 * Turns failed progress writes into one log line and one timed banner. ReportFailedWrite finds or
 * creates the holder and, unless it has already told, logs at once and leaves a pending flag. The
 * next Update consumes that flag, shows the banner if there is a window, and later updates count
 * it down and hide it. ReportSavedAgain clears the told flag, which lets the next failure through.
 */
#include "game/core/UnsavedProgressNotice.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// A run without a render system, without a display or with a headless one counts as windowless.
bool HasWindow() {
  const RenderSystem* render = Engine::Current().FindSystem<RenderSystem>();
  return render && render->display() && !render->display()->headless();
}

}  // namespace

void UnsavedProgressNotice::ReportFailedWrite(std::string_view reason) {
  UnsavedProgressNotice& holder = Holder();
  if (!holder.told_) holder.Tell(reason);
}

void UnsavedProgressNotice::ReportSavedAgain() {
  // Only looks for a holder and never creates one, so saving without failures adds no entity to
  // the world.
  if (auto* holder = FindObjectOfType<UnsavedProgressNotice>(true)) holder->told_ = false;
}

UnsavedProgressNotice& UnsavedProgressNotice::Holder() {
  if (auto* holder = FindObjectOfType<UnsavedProgressNotice>(true)) return *holder;
  Entity* entity = CreateEntity("UnsavedProgressNotice");
  DontDestroyOnLoad(entity);
  return *entity->Add<UnsavedProgressNotice>();
}

void UnsavedProgressNotice::Tell(std::string_view reason) {
  told_ = true;
  Log::Error("Progress cannot be saved: " + std::string(reason));
  screenPending_ = true;
}

void UnsavedProgressNotice::ShowOnScreen() {
  // Built on the first showing and then only hidden and shown again, so later failures reuse the
  // same canvas.
  if (!canvas_) {
    canvas_ = CreateEntity("UnsavedProgressCanvas", &entity());
    canvas_->Add<RectTransform>();
    canvas_->Add<Canvas>()->sortingOrder = 1000;
    auto* banner = CreateEntity("Notice", canvas_)->Add<RectTransform>();
    // Both anchors sit on the top edge and span its full width, so the size below adds no width
    // and sets a height of 60.
    banner->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    banner->pivot = {0.5f, 1.0f};
    banner->sizeDelta = {0.0f, 60.0f};
    auto* text = banner->entity().Add<Text>();
    text->text = std::string(kNoticeText);
    text->alignment = TextAnchor::MiddleCenter;
    text->color = {1.0f, 0.85f, 0.3f, 1.0f};
  }
  canvas_->SetActive(true);
  secondsLeft_ = kShownSeconds;
}

// The window is looked for at the next frame, as a failure at start-up comes before the window opens.
// Real time: the notice also counts down under a paused game (time scale 0).
void UnsavedProgressNotice::Update() {
  if (screenPending_) {
    screenPending_ = false;
    if (HasWindow()) ShowOnScreen();
    // Leaving here keeps this frame's time from being taken off the full showing time.
    return;
  }
  if (secondsLeft_ <= 0.0f) return;
  secondsLeft_ -= Time::unscaledDeltaTime();
  if (secondsLeft_ > 0.0f) return;
  // Clears the negative remainder, so secondsShown() reads exactly 0 once the banner is hidden.
  secondsLeft_ = 0.0f;
  if (canvas_) canvas_->SetActive(false);
}
