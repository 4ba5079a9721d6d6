/*
 * Turns a countdown of game time into injected clicks. LateUpdate lets go of the last press,
 * counts down and, when a click is due, has Click choose a victim, project its head or body to a
 * pixel and press there. releaseDue_ carries the press over to the next frame, and victim_ keeps
 * the choice between clicks. A turn without a main camera, a victim or a visible aim point passes
 * without a click.
 */
#include "demos/sandbox/SandboxAutoClicker.h"

#include <limits>

#include "demos/sandbox/SandboxWounds.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/RenderSystem.h"

void SandboxAutoClicker::Reflect(TypeBuilder<SandboxAutoClicker>& t) {
  t.Field("interval", &SandboxAutoClicker::interval)
      .Field("headShotEvery", &SandboxAutoClicker::headShotEvery)
      .Field("onlyWithoutWindow", &SandboxAutoClicker::onlyWithoutWindow);
}

// The first click falls due one full interval after the start.
void SandboxAutoClicker::Start() { untilClick_ = interval; }

void SandboxAutoClicker::LateUpdate() {
  // Comes before the Active test, so a held button is released even if clicking has just been
  // switched off.
  if (releaseDue_) {
    Input::InjectPointerButton(0, false);
    releaseDue_ = false;
  }
  if (!Active()) return;
  untilClick_ -= Time::deltaTime();
  if (untilClick_ > 0.0f) return;
  // Adding the interval keeps the overshoot: with 2 seconds, a timer at -0.01 restarts at 1.99, so
  // the average pace holds.
  untilClick_ += interval;
  if (const Camera* camera = Camera::main()) Click(*camera);
}

bool SandboxAutoClicker::Active() const {
  if (!onlyWithoutWindow) return true;
  const RenderSystem* rendering = Engine::Current().FindSystem<RenderSystem>();
  const Display* display = rendering ? rendering->display() : nullptr;
  // A missing render system or display counts as having no window.
  return !display || display->headless();
}

void SandboxAutoClicker::Click(const Camera& camera) {
  SandboxWounds* victim = PickVictim(camera);
  if (!victim) return;
  // clicks_ + 1 is the number of the coming click, so a value of 3 picks clicks 3, 6 and 9. Zero
  // or less turns head shots off and avoids a modulo by zero.
  const bool head = headShotEvery > 0 && (clicks_ + 1) % headShotEvery == 0;
  glm::vec2 pixel;
  if (!AimPoint(camera, *victim, head, pixel)) return;
  ++clicks_;
  Input::InjectPointerMove(pixel);
  Input::InjectPointerButton(0, true);
  releaseDue_ = true;
}

SandboxWounds* SandboxAutoClicker::PickVictim(const Camera& camera) {
  if (victim_ && !victim_->down()) return victim_;
  victim_ = nullptr;
  const glm::vec3 eye = camera.transform().Position();
  float nearest = std::numeric_limits<float>::max();
  glm::vec2 pixel;
  for (SandboxWounds* candidate : FindObjectsOfType<SandboxWounds>()) {
    const float distance = glm::distance(eye, candidate->transform().Position());
    if (candidate->down() || distance >= nearest || !AimPoint(camera, *candidate, false, pixel)) continue;
    nearest = distance;
    victim_ = candidate;
  }
  return victim_;
}

// The screen pixel of the victim's head or body; false when it is off screen.
bool SandboxAutoClicker::AimPoint(const Camera& camera, const SandboxWounds& victim, bool head,
                                  glm::vec2& pixel) const {
  const Entity* part = victim.entity().FindChild(head ? "Head" : "Body");
  // Without a child of that name, the character's own position is the aim point.
  const glm::vec3 world = (part ? part->transform() : victim.transform()).Position();
  const glm::vec3 screen = camera.WorldToScreenPoint(world);
  const glm::ivec4 rect = camera.pixelRect();
  pixel = glm::vec2(screen);
  // The depth test rejects points behind the camera, whose projection could still land inside the
  // rectangle.
  return screen.z > camera.nearClipPlane && pixel.x >= rect.x && pixel.y >= rect.y && pixel.x < rect.x + rect.z &&
         pixel.y < rect.y + rect.w;
}
