#pragma once

#include "engine/core/Reflection.h"

class Image;
class Text;

// The home page's rank: the rank number and a bar of the experience gathered toward the
// next one, filled once on the first frame.
class RankAndXpGUI : public Component {
 public:
  Ref<Text> rankText;
  Ref<Image> fillBar;

  static void Reflect(TypeBuilder<RankAndXpGUI>& t);
  void Start() override;
};
