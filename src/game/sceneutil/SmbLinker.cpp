/*
 * Carries a sound from an animator state to an audio source: entering the state looks up the
 * SmbLinker on the animator, which plays the state's clip.
 */
#include "game/sceneutil/SmbLinker.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

void SmbLinker::FncPlaySfx(std::shared_ptr<AudioClip> clip) {
  if (!clip) return;
  if (AudioSource* source = FindObjectOfType<AudioSource>()) source->PlayOneShot(clip);
}

void SMB_Handler::Reflect(TypeBuilder<SMB_Handler>& t) { t.Field("Sfx", &SMB_Handler::Sfx); }

void SMB_Handler::OnStateEnter(Animator& animator, const AnimatorState& state) {
  // Without a linker the state is entered silently.
  if (auto* linker = animator.Get<SmbLinker>()) linker->FncPlaySfx(Sfx);
}
