#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class Engine;

// An assets folder of the fuzzing process's own, with an engine rooted in it and
// the log silenced. Targets that read content through the asset cache write each
// input into it under a fixed path; the folder goes when the process exits.
class ScratchAssets {
 public:
  // The one instance of the process, made on first use with `setup` run once
  // after the engine exists (type registration, fixed files).
  static ScratchAssets& Get(void (*setup)(ScratchAssets&));
  ~ScratchAssets();

  void Write(const std::string& assetPath, std::string_view bytes) const;
  void Write(const std::string& assetPath, const uint8_t* data, size_t size) const;
  const std::filesystem::path& root() const { return root_; }

 private:
  ScratchAssets();
  std::filesystem::path root_;
  std::unique_ptr<Engine> engine_;
  int logSink_ = 0;
};
