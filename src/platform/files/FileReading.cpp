/*
 * Reads whole files into a string or byte vector through one shared template, and wraps existence
 * checks and removal so that errors become return values instead of exceptions.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/Files.h"

namespace platform::files {
namespace {

// Owns the descriptor and closes it on each return path; copying is deleted because two owners
// would close it twice.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd >= 0) close(fd);
  }
  int Get() const { return fd; }

 private:
  int fd;
};

template <class Buffer>
std::optional<Buffer> ReadWhole(const std::filesystem::path& file) {
  FileDescriptor input{open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat info {};
  // Opening a directory for reading can succeed, so the type is checked as well.
  if (input.Get() < 0 || fstat(input.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  Buffer content;
  content.resize(static_cast<size_t>(info.st_size));
  size_t filled = 0;
  // The reported size is only a first guess; end of file is a read of 0. A 10-byte file fills its
  // buffer, which grows to 4106 so the next read has room, and is cut back to 10 afterwards.
  while (true) {
    if (filled == content.size()) content.resize(content.size() + 4096);  // the file grew meanwhile
    const ssize_t got = read(input.Get(), content.data() + filled, content.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    filled += static_cast<size_t>(got);
  }
  content.resize(filled);
  return content;
}

}  // namespace

std::optional<std::string> ReadText(const std::filesystem::path& file) { return ReadWhole<std::string>(file); }

std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& file) {
  return ReadWhole<std::vector<uint8_t>>(file);
}

bool Exists(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::exists(file, error);
}

bool Remove(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::remove(file, error);
  // Removing a missing file sets no error, so it counts as success.
  return !error;
}

}  // namespace platform::files
