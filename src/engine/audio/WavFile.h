#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioClip;

// RIFF WAVE files of 8- or 16-bit PCM, mono or stereo.
// Reading returns null and sets `error` for anything else or a damaged file.
std::shared_ptr<AudioClip> ReadWav(const std::vector<uint8_t>& bytes, std::string* error);
std::vector<uint8_t> WriteWav(const AudioClip& clip);
