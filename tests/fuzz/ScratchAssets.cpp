/*
 * Sets up a scratch assets folder named after the process id, so fuzzing processes running side by
 * side do not share one, and puts an engine on it. Get makes the instance and runs the caller's
 * setup, after which Write replaces files under the folder. Static destruction at exit takes the
 * engine down before the folder goes.
 */
#include "ScratchAssets.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// Under CTest the build's scratch folder; elsewhere the system's temporary folder.
std::filesystem::path ScratchParent() {
  if (const char* tmp = std::getenv("DR_TEST_TMP"); tmp && *tmp) return tmp;
  return std::filesystem::temp_directory_path();
}

}  // namespace

ScratchAssets::ScratchAssets()
    : root_(ScratchParent() / ("dr-fuzz-assets-" + std::to_string(getpid()))),
      logSink_(Log::AddSink([](LogLevel, std::string_view) {}, true)) {
  // Clears what an earlier process with the same id may have left; the engine is built last, once
  // its root exists.
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_);
  engine_ = std::make_unique<Engine>(Engine::Options{root_, root_ / "data"});
}

ScratchAssets::~ScratchAssets() {
  engine_.reset();
  Log::RemoveSink(logSink_);
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

ScratchAssets& ScratchAssets::Get(void (*setup)(ScratchAssets&)) {
  static ScratchAssets scratch;
  // A static initialiser runs once, so the setup passed by a later call is ignored.
  static const bool ready = (setup(scratch), true);
  (void)ready;
  return scratch;
}

void ScratchAssets::Write(const std::string& assetPath, std::string_view bytes) const {
  const std::filesystem::path file = root_ / assetPath;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Stops here on a failed open or write, or the target would read an earlier input's bytes.
  if (!out.flush()) std::abort();
}

void ScratchAssets::Write(const std::string& assetPath, const uint8_t* data, size_t size) const {
  Write(assetPath, std::string_view(reinterpret_cast<const char*>(data), size));
}
