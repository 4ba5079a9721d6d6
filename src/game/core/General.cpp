/*
 * Moves the caller's string into a text element after a null check.
 */
#include "game/core/General.h"

#include "engine/ui/Text.h"

void General::FncSetText(Text* txt, std::string val) {
  if (txt) txt->SetText(std::move(val));
}
