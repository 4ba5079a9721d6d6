/*
 * Reflects KeyTrigger's fields and invokes its event once per press, not while held.
 */
#include "engine/input/KeyTrigger.h"

#include "engine/input/Input.h"

void KeyTrigger::Reflect(TypeBuilder<KeyTrigger>& t) {
  t.Field("key", &KeyTrigger::key).Field("onPressed", &KeyTrigger::onPressed);
}

void KeyTrigger::Update() {
  if (Input::GetKeyDown(key)) onPressed.Invoke();
}
