/*
 * Checks that a key trigger's field is read from JSON by key name, with an unknown name throwing
 * ContentError, and that its event fires on the frame the key goes down.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputTypes.h"
#include "engine/input/KeyTrigger.h"

namespace {

TEST(KeyTrigger, KeyReadsByNameAndFiresOnceOnTheDownFrame) {
  Engine engine;
  // Registration comes first because the type lookup below is dereferenced at once.
  RegisterInputTypes();
  auto* trigger = CreateEntity("back")->Add<KeyTrigger>();
  const FieldInfo* key = TypeRegistry::Get().Find<KeyTrigger>()->FindField("key");
  LoadContext ctx("test");
  key->read(trigger, Json("F5"), ctx, "/key");
  EXPECT_EQ(trigger->key, KeyCode::F5);
  EXPECT_THROW(key->read(trigger, Json("Hyper"), ctx, "/key"), ContentError);

  int fired = 0;
  trigger->onPressed.AddListener([&] { ++fired; });
  Input::InjectKey(KeyCode::F5, true);
  engine.Step(0.016f);
  // The key is still held in this second frame but has no new down edge, so the count stays at 1.
  engine.Step(0.016f);
  EXPECT_EQ(fired, 1);
}

}  // namespace
