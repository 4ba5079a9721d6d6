/*
 * Turns mouse button changes into pointer callbacks on components. PreUpdate lays out the due
 * canvases, finds the graphic under the pointer, climbs from it to the entity that takes its
 * events, then handles each button in turn. A press stores its target, position and an uncancelled
 * state per button; Release consumes that record to send the up and perhaps a click. Targets are
 * held as Ref and tested before use, since handlers run in between.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"

namespace {

// Anything but the UI's passive parts (layout, graphics, groups, canvases) acts on the pointer.
bool ActsOnPointer(const Component& c) {
  const auto* ui = dynamic_cast<const UiComponent*>(&c);
  return !ui || ui->handlesPointer();
}

// Disabled components and those queued for destruction do not count, so a hit climbs past an
// entity whose only handler is off.
bool HoldsPointerHandler(const Entity& e) {
  for (const auto& c : e.components()) {
    if (!c->destroyQueued() && c->isActiveAndEnabled() && ActsOnPointer(*c)) return true;
  }
  return false;
}

template <class Hook>
void Deliver(Entity& e, Hook hook) {
  const size_t count = e.components().size();  // components added by a handler wait for the next event
  // Goes by index, since a handler that adds a component may reallocate the vector and break an
  // iterator.
  for (size_t i = 0; i < count; ++i) {
    Component* c = e.components()[i].get();
    if (!c->destroyQueued() && c->isActiveAndEnabled()) hook(*c);
  }
}

}  // namespace

EventSystem::EventSystem() { Engine::Current().System<InputSystem>(); }

bool EventSystem::IsPointerOverUi() {
  const auto* events = Engine::Current().FindSystem<EventSystem>();
  return events && events->pointerOverUi();
}

Entity* EventSystem::pressTarget(int button) const {
  return button >= 0 && button < kButtons ? pressed_[button].Get() : nullptr;
}

void EventSystem::CancelClick(int button) {
  if (button >= 0 && button < kButtons) clickCancelled_[button] = true;
}

// The climb ends at the canvas' own entity, so handlers above it are not considered. With no
// handler on the way, the hit graphic itself is the element.
Entity* EventSystem::ElementFor(Entity* hit, const Canvas* canvas) {
  if (!hit) return nullptr;
  const Entity* root = canvas ? &canvas->entity() : nullptr;
  for (Entity* e = hit; e; e = e->parent()) {
    if (HoldsPointerHandler(*e)) return e;
    if (e == root) break;
  }
  return hit;
}

Entity* EventSystem::ElementAt(glm::vec2 screenPixel) const {
  const Hit hit = RaycastAll(screenPixel);
  return ElementFor(hit.entity, hit.canvas);
}

EventSystem::Hit EventSystem::RaycastAll(glm::vec2 screenPixel) const {
  const auto* system = Engine::Current().FindSystem<CanvasSystem>();
  if (!system) return {};
  const auto& canvases = system->canvases();
  // Mode outranks sorting order: an overlay canvas of order 0 is tried before a world-space one of
  // order 50.
  for (RenderMode mode : {RenderMode::ScreenSpaceOverlay, RenderMode::WorldSpace}) {
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
      if ((*it)->renderMode != mode) continue;
      if (const UiNode* node = (*it)->Raycast(screenPixel)) return {node->entity, *it};
    }
  }
  return {};
}

void EventSystem::PreUpdate() {
  auto* canvases = Engine::Current().FindSystem<CanvasSystem>();
  // Layout comes before the raycast so that hits test this frame's rectangles.
  if (canvases) canvases->LayoutDue();
  PointerEventData event;
  event.position = Input::mousePosition();
  // A captured pointer is the game's (mouse look): it hits nothing and presses nothing,
  // though a press held from before the capture still ends with OnPointerUp.
  const bool captured = Input::pointerCaptured();
  const Hit hit = captured ? Hit{} : RaycastAll(event.position);
  event.hitEntity = hit.entity;
  Entity* element = ElementFor(hit.entity, hit.canvas);
  hit_ = hit.entity;
  hovered_ = element;
  for (int button = 0; button < kButtons; ++button) {
    event.button = button;
    if (Input::GetMouseButtonDown(button) && !captured) {
      // A press over nothing is stored as null too, so releasing it over a button clicks nothing;
      // with button 0 it also clears the selection.
      pressed_[button] = element;
      pressPosition_[button] = event.position;
      clickCancelled_[button] = false;
      if (button == 0) selected_ = element;
      event.pressTarget = element;
      event.pressPosition = event.position;
      if (element) Deliver(*element, [&](Component& c) { c.OnPointerDown(event); });
    }
    if (Input::GetMouseButtonUp(button)) Release(button, event, element);
  }
}

void EventSystem::Release(int button, PointerEventData event, Entity* element) {
  Entity* target = pressed_[button].Get();
  // Cleared before the handlers run, so pressTarget() already gives null inside OnPointerUp and
  // OnPointerClick.
  pressed_[button] = nullptr;
  if (!target) return;
  event.pressTarget = target;
  event.pressPosition = pressPosition_[button];
  Ref<Entity> alive(target);
  Deliver(*target, [&](Component& c) { c.OnPointerUp(event); });
  // OnPointerUp may have destroyed the target or cancelled the click, so both are checked after
  // it. Under capture the element is null, which rules out a click.
  if (alive && target == element && !clickCancelled_[button])
    Deliver(*target, [&](Component& c) { c.OnPointerClick(event); });
}
