// Devices for the printer tests.
#include "support/printer_devices.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace testing_support {

// Gives tests a raw pseudo terminal, a named pipe and a child process with a controlling terminal
// of its own. What is written to the terminal's path comes out of Received, and the pipe's path
// can be opened with or without a reader present. OnOwnTerminal runs a function in the child and
// carries its string back over a pipe. The two classes own their descriptors and close them when
// destroyed.
PseudoTerminal::PseudoTerminal() {
  controller_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  char name[128];
  if (controller_ < 0 || grantpt(controller_) != 0 || unlockpt(controller_) != 0 ||
      ptsname_r(controller_, name, sizeof name) != 0) {
    throw std::runtime_error("no pseudo terminal");
  }
  path_ = name;
  terminal_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios modes{};
  if (terminal_ < 0 || tcgetattr(terminal_, &modes) != 0) {
    throw std::runtime_error("the pseudo terminal does not open");
  }
  cfmakeraw(&modes);
  tcsetattr(terminal_, TCSANOW, &modes);
  // Without O_NONBLOCK, Received would hang once the waiting bytes are taken; with it, the read
  // fails and ends the loop.
  fcntl(controller_, F_SETFL, fcntl(controller_, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
  if (terminal_ >= 0) close(terminal_);
  if (controller_ >= 0) close(controller_);
}

std::string PseudoTerminal::Received() {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(controller_, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      return bytes;
    }
  }
}

NamedPipe::NamedPipe(const std::string& name) : name_(name) {
  if (mkfifo(name.c_str(), 0600) != 0) throw std::runtime_error("no named pipe " + name);
  // /dev/fd/N of a descriptor that only holds the path opens the pipe itself anew.
  path_fd_ = open(name.c_str(), O_PATH | O_CLOEXEC);
  // An O_PATH descriptor counts as neither reader nor writer, so holding it does not hide the
  // absence of a reader.
  if (path_fd_ < 0) throw std::runtime_error("the named pipe " + name + " cannot be held");
  device_path_ = "/dev/fd/" + std::to_string(path_fd_);
}

NamedPipe::~NamedPipe() {
  CloseReader();
  close(path_fd_);
  // The name is used as given, so a relative one needs the same working folder here as in the
  // constructor.
  unlink(name_.c_str());
}

int NamedPipe::OpenReader() {
  CloseReader();
  // O_NONBLOCK lets the open return at once even when nothing has the pipe open for writing.
  reader_ = open(name_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  return reader_;
}

void NamedPipe::CloseReader() {
  if (reader_ >= 0) close(reader_);
  // With -1 stored, a repeated call cannot close a descriptor that has since been given the same
  // number.
  reader_ = -1;
}

std::string OnOwnTerminal(const std::string& terminal, const std::function<std::string()>& body) {
  int result[2];
  // Close-on-exec keeps a program started by the body from holding the write end, which would
  // delay the end of file the parent waits for.
  if (pipe2(result, O_CLOEXEC) != 0) return "child failed: no pipe";
  const pid_t child = fork();
  if (child < 0) return "child failed: no process";
  if (child == 0) {
    close(result[0]);
    std::string answer;
    int code = 0;
    // A new session takes the first terminal it opens as its controlling terminal.
    const int fd = setsid() < 0 ? -1 : open(terminal.c_str(), O_RDWR);
    if (fd < 0 || ioctl(fd, TIOCSCTTY, 0) != 0 || dup2(fd, STDIN_FILENO) < 0 ||
        dup2(fd, STDOUT_FILENO) < 0) {
      answer = "child failed: the terminal is not its own";
      code = 1;
    } else {
      try {
        answer = body();
      } catch (const std::exception& error) {
        answer = std::string("child failed: ") + error.what();
        code = 1;
      } catch (...) {
        answer = "child failed: an exception";
        code = 1;
      }
    }
    // A write may take only part of the answer, so the rest is sent from where it stopped.
    for (std::size_t sent = 0; sent < answer.size();) {
      const ssize_t written = write(result[1], answer.data() + sent, answer.size() - sent);
      if (written <= 0) break;
      sent += static_cast<std::size_t>(written);
    }
    // _exit skips the exit handlers and stdio buffers copied from the parent, which would
    // otherwise run or be flushed twice.
    _exit(code);
  }
  // While the parent held its own copy of the write end, the read below would never see the end of
  // file.
  close(result[1]);
  std::string answer;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(result[0], buffer, sizeof buffer);
    if (got > 0) {
      answer.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  close(result[0]);
  int status = 0;
  // Waiting comes after reading, because a child whose answer overfills the pipe cannot end until
  // it is drained.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status)) return "child failed: it ended by a signal";
  return answer;
}

}  // namespace testing_support
