#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace platform::testing {

// A fresh folder for one test, under $DR_TEST_TMP when CTest sets it; removed with its content.
class TempFolder {
 public:
  TempFolder() {
    const char* root = std::getenv("DR_TEST_TMP");
    const std::filesystem::path parent = root && *root ? root : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(parent);
    std::string pattern = (parent / "platform-XXXXXX").string();
    folder = mkdtemp(pattern.data()) ? pattern : std::string{};
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  const std::filesystem::path& Path() const { return folder; }
  std::filesystem::path operator/(const std::string& name) const { return folder / name; }

 private:
  std::filesystem::path folder;
};

}  // namespace platform::testing
