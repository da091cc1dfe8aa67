// Bytes written whole.
#include "platform/files/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

bool WriteAll(int fd, std::string_view bytes, void (*interrupted)()) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      if (interrupted != nullptr) interrupted();
      continue;
    }
    if (written <= 0) {
      // A return of 0 sets no errno, so without this the caller would report a stale error.
      if (written == 0) errno = EIO;
      return false;
    }
    // If 4 of 10 bytes were taken, the next write starts at the fifth.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace platform
