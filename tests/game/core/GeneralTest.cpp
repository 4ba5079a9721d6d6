/*
 * Checks that FncSetText puts its string into a Text component and gets past a null element
 * without crashing.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/General.h"

namespace {

TEST(General, FncSetTextShowsTheTextAndSkipsAMissingElement) {
  Engine engine;
  Text* text = CreateEntity("Label")->Add<Text>();
  General::FncSetText(text, "Cash 250");
  EXPECT_EQ(text->text, "Cash 250");
  General::FncSetText(nullptr, "ignored");
}

}  // namespace
