#pragma once

#include <string>

class Text;

// Small helpers shared by the game's panels.
class General {
 public:
  // Shows `val` in the text element; a missing element is skipped.
  static void FncSetText(Text* txt, std::string val);
};
