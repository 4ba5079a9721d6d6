/*
 * Replaces a file in one step by filling a temporary neighbour and renaming it over the target.
 * The order matters: content reaches the disk before the rename, and the folder is synced after
 * it.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/files/Files.h"

namespace platform::files {
namespace {

// write may take fewer bytes than asked, so the loop moves on by what was taken; an interrupted
// call is repeated.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Makes the rename itself durable; the content is already safe, so a failure here is not an error.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

bool WriteAtomic(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  // mkostemp fills in the X's in place. Staying in the target's folder keeps the rename within one
  // file system.
  std::string temporary = file.string() + ".tmp-XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, data, size) && fsync(fd) == 0;
  // The descriptor is closed even after a failed write, and a failing close also keeps the old
  // file in place.
  const bool closed = close(fd) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), file.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  SyncFolder(file.parent_path());
  return true;
}

}  // namespace

bool WriteTextAtomic(const std::filesystem::path& file, std::string_view text) {
  return WriteAtomic(file, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

bool WriteBytesAtomic(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
  return WriteAtomic(file, bytes.data(), bytes.size());
}

}  // namespace platform::files
