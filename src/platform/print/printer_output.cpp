// A printer device or a file opened for the letter.
#include "platform/print/printer_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/runtime.h"

namespace platform {
namespace {

// The device number of /dev/tty, which stands for the controlling terminal whatever that is.
const dev_t kControllingTerminal = makedev(5, 0);

bool SameTerminal(int fd, dev_t device) {
  struct stat info;
  return isatty(fd) == 1 && fstat(fd, &info) == 0 && S_ISCHR(info.st_mode) &&
         info.st_rdev == device;
}

bool IsPipe(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

bool IsOwnTerminal(int fd) {
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) return false;
  return info.st_rdev == kControllingTerminal || SameTerminal(STDIN_FILENO, info.st_rdev) ||
         SameTerminal(STDOUT_FILENO, info.st_rdev);
}

}  // namespace

int OpenPrinterOutput(const std::string& path, int flags, OutputProblem& problem) {
  problem = {};
  int fd;
  do {
    fd = open(path.c_str(), flags | O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    // An open that a signal interrupted: the break key ends the run, anything else tries again.
    if (fd < 0 && errno == EINTR) CheckStopRequests();
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    problem = errno == ENXIO && IsPipe(path) ? OutputProblem{OutputProblem::Kind::kNoReader, 0}
                                             : OutputProblem::Error(errno);
    return -1;
  }
  if (IsOwnTerminal(fd)) {
    close(fd);
    problem = {OutputProblem::Kind::kOwnTerminal, 0};
    return -1;
  }
  // Opened without waiting; from now on a write waits for a printer that is slow to take it.
  const int status = fcntl(fd, F_GETFL);
  if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    problem = OutputProblem::Error(errno);
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace platform
