#include "game/frontend/LoadingTip.h"

#include "engine/core/Entity.h"
#include "engine/ui/Text.h"
#include "platform/random/Random.h"

void LoadingTip::Reflect(TypeBuilder<LoadingTip>& t) { t.Field("tips", &LoadingTip::tips); }

void LoadingTip::Awake() {
  auto* text = entity().Get<Text>();
  if (!text || tips.empty()) return;
  text->SetText(tips[platform::DefaultRandom().Range(0, static_cast<int32_t>(tips.size()))]);
}
