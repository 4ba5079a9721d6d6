/*
 * Keys the clip loader by the AudioClip type and returns its result as a plain Asset pointer,
 * beside registering the two audio components for reflection.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"

void RegisterAudioTypes() {
  TypeRegistry::Get().Register<AudioSource>();
  TypeRegistry::Get().Register<AudioListener>();
  Assets::RegisterLoader(typeid(AudioClip), [](const std::filesystem::path& file, const std::string& assetPath) {
    return std::shared_ptr<Asset>(LoadAudioClip(file, assetPath));
  });
}
