#pragma once

#include <filesystem>
#include <memory>
#include <string>

class AudioClip;

// Loads a clip asset: a synthesis recipe (.json) or a WAV file (.wav).
// Throws ContentError naming the asset path and what was wrong.
std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& file, const std::string& assetPath);
