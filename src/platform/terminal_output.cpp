// Batched terminal output. Where the terminal library is linked statically, the link wraps its
// write() calls (-Wl,--wrap=write) so that they pass through here; otherwise batching is off and
// the library writes as it likes.
#include "platform/terminal_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace platform {
namespace {

int batch_fd = -1;
std::string batched;

}  // namespace
}  // namespace platform

#ifdef CATALOG_WRAPPED_WRITE
extern "C" ssize_t __real_write(int fd, const void* data, std::size_t size);

extern "C" ssize_t __wrap_write(int fd, const void* data, std::size_t size) {
  if (fd >= 0 && fd == platform::batch_fd) {
    platform::batched.append(static_cast<const char*>(data), size);
    return static_cast<ssize_t>(size);
  }
  return __real_write(fd, data, size);
}
#define RAW_WRITE __real_write
#else
#define RAW_WRITE ::write
#endif

namespace platform {

OutputBatch::OutputBatch(int fd) {
  batched.clear();
  batch_fd = fd;
}

OutputBatch::~OutputBatch() {
  const int fd = batch_fd;
  batch_fd = -1;
  std::size_t sent = 0;
  while (sent < batched.size()) {
    const ssize_t written = RAW_WRITE(fd, batched.data() + sent, batched.size() - sent);
    if (written > 0) {
      sent += static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // the terminal is gone; the next wait for input notices it
    }
  }
  batched.clear();
}

}  // namespace platform
