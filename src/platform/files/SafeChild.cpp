/*
 * Joins a folder and an outside name after refusing names that could leave the folder.
 */
#include "platform/files/Files.h"

namespace platform::files {

std::filesystem::path SafeChild(const std::filesystem::path& folder, std::string_view fileName) {
  // The explicit length 3 keeps the NUL in the searched set.
  const bool refused = fileName.empty() || fileName == "." || fileName == ".." ||
                       fileName.find_first_of(std::string_view{"/\\\0", 3}) != std::string_view::npos;
  if (refused) return {};
  return folder / fileName;
}

}  // namespace platform::files
