#include "platform/prefs/DamagedFile.h"

#include <string>

#include "platform/files/Files.h"
#include "platform/prefs/AsideName.h"

namespace platform {
std::optional<std::filesystem::path> MoveDamagedFileAside(const std::filesystem::path& file) {
  const std::filesystem::path aside = FreeAsideName(file, "damaged");
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  if (error) return std::nullopt;
  // The logs belong to the damaged content; the shared-memory index is rebuilt from them.
  for (const char* log : {"-wal", "-journal"}) {
    if (files::Exists(WithSuffix(file, log)))
      std::filesystem::rename(WithSuffix(file, log), WithSuffix(aside, log), error);
  }
  files::Remove(WithSuffix(file, "-shm"));
  return aside;
}

}  // namespace platform
