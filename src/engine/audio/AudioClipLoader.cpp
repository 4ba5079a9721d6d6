/*
 * Turns a file into a clip according to its extension: JSON goes through the recipe reader and
 * synthesis, WAV bytes through the WAV reader. `file` is what gets opened, while `assetPath`
 * identifies the asset in errors.
 */
#include "engine/audio/AudioClipLoader.h"

#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynthesis.h"
#include "engine/audio/WavFile.h"
#include "engine/core/ContentError.h"

namespace {

std::shared_ptr<AudioClip> LoadRecipe(const std::filesystem::path& file, const std::string& assetPath) {
  std::ifstream in(file);
  if (!in) throw ContentError(assetPath, "", "expected a readable clip recipe");
  // With exceptions turned off, malformed text comes back as a discarded value, which is then
  // reported as a ContentError like the other failures.
  Json doc = Json::parse(in, nullptr, false);
  if (doc.is_discarded()) throw ContentError(assetPath, "", "expected well-formed JSON");
  auto clip = SynthesizeClip(ReadClipRecipe(doc, assetPath), assetPath);
  // The name is optional: if it is missing or not a string, the clip stays as synthesis returned
  // it.
  if (doc.contains("name") && doc["name"].is_string()) clip->name = doc["name"].get<std::string>();
  return clip;
}

std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, const std::string& assetPath) {
  // Binary mode keeps Windows from translating line endings inside the sample data.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(assetPath, "", "expected a readable WAV file");
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string error;
  auto clip = ReadWav(bytes, &error);
  if (!clip) throw ContentError(assetPath, "", "expected 8- or 16-bit PCM WAV (" + error + ")");
  return clip;
}

}  // namespace

std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& file, const std::string& assetPath) {
  const std::string extension = file.extension().string();
  if (extension == ".json") return LoadRecipe(file, assetPath);
  // The comparison is case-sensitive, so `.Wav` or `.JSON` ends in the error below.
  if (extension == ".wav" || extension == ".WAV") return LoadWav(file, assetPath);
  throw ContentError(assetPath, "", "expected a .json clip recipe or a .wav file");
}
