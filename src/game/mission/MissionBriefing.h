#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class Text;

// Shows the title and story of the mission's level (on the opening canvas) once the
// mission controller has chosen it, then rests.
class MissionBriefing : public Component {
 public:
  Ref<Text> titleText;
  Ref<Text> detailsText;

  static void Reflect(TypeBuilder<MissionBriefing>& t);
  void Update() override;
};
