/*
 * Exposes one flight stage to reflection, with a range declared for each of its numeric fields.
 */
#include "game/mission/ClassTimeScales.h"

void ClassTimeScales::Reflect(TypeBuilder<ClassTimeScales>& t) {
  // The factor's range starts above zero because it is multiplied by the time scale to give the
  // physics step: 0.02 at scale 0.5 gives 0.01 s.
  t.Field("TargetTimeScale", &ClassTimeScales::TargetTimeScale, FieldRange{0.0, 100.0})
      .Field("FixedDeltaTimeFactor", &ClassTimeScales::FixedDeltaTimeFactor, FieldRange{0.0001, 1.0})
      .Field("TimeLerpSpeed", &ClassTimeScales::TimeLerpSpeed, FieldRange{0.0, 1e6})
      .Field("BulletMoveSpeed", &ClassTimeScales::BulletMoveSpeed, FieldRange{0.0, 1e5})
      .Field("Sfx", &ClassTimeScales::Sfx)
      .Field("PlaySfx", &ClassTimeScales::PlaySfx)
      .Field("LoopSfx", &ClassTimeScales::LoopSfx)
      .Field("TargetAudioPitch", &ClassTimeScales::TargetAudioPitch, FieldRange{0.0, 10.0})
      .Field("PlayAnimation", &ClassTimeScales::PlayAnimation)
      .Field("AnimClip", &ClassTimeScales::AnimClip);
}
