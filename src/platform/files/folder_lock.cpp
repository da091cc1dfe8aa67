// The folder lock: the kernel's lock on the folder, who holds it as the kernel's lock table
// (/proc/locks) tells, and the lock file where the kernel keeps no lock for the folder.
#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/base/text.h"
#include "platform/files/write_all.h"

namespace platform {
namespace {

// Attempts at the lock file before giving up: each stale one found is removed and the next
// attempt made.
constexpr int kLockFileAttempts = 3;

// The text of a small file (at most 1 MiB of it), "" when it cannot be read; `error` gets the
// reason of a failed open. Read with plain system calls: the stream library would bring its
// locales into the program.
std::string ReadSmallFile(const std::string& path, int flags, int* error = nullptr) {
  std::string text;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
  if (fd < 0) {
    if (error != nullptr) *error = errno;
    return text;
  }
  char buffer[4096];
  for (ssize_t got; text.size() < (1u << 20) && (got = read(fd, buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return text;
}

// The process that holds a flock on the directory of `info`, or 0. A line of the table reads
// "1: FLOCK  ADVISORY  WRITE 1234 fd:01:5678 0 EOF": the holder, then the device's major and minor
// number in hexadecimal and the inode; "1: -> FLOCK ..." lines are waiters.
long LockHolder(const struct stat& info) {
  char device[64];
  std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(info.st_dev), minor(info.st_dev),
                static_cast<unsigned long long>(info.st_ino));
  const std::string table = ReadSmallFile("/proc/locks", 0);
  std::string_view rest = table;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::vector<std::string_view> words = Words(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (words.size() >= 6 && words[1] == "FLOCK" && words[5] == device) {
      return std::strtol(std::string(words[4]).c_str(), nullptr, 10);
    }
  }
  return 0;
}

// "catalog (process 1234)": the holder's command name, as the kernel keeps it.
std::string Describe(long process) {
  if (process <= 0) return "another process";
  std::string name = ReadSmallFile("/proc/" + std::to_string(process) + "/comm", 0);
  name = name.substr(0, name.find('\n'));
  if (name.empty()) name = "a process";
  return name + " (process " + std::to_string(process) + ")";
}

// When the process started, in clock ticks since the machine started ("" when it is not known):
// with the process number it names one process, even after the number is given to another.
std::string ProcessStart(long process) {
  const std::string stat = ReadSmallFile("/proc/" + std::to_string(process) + "/stat", 0);
  // The command name in parentheses may hold blanks; the start is the 20th field after it.
  const std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return "";
  const std::vector<std::string_view> fields = Words(std::string_view(stat).substr(name_end + 1));
  return fields.size() > 19 ? std::string(fields[19]) : "";
}

std::string HostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return "";
  return name;
}

// What a lock file says of the program that holds the folder.
struct LockFileHolder {
  enum class State { kNone, kLive, kStale, kUnknown, kUnreadable } state = State::kNone;
  long process = 0;
  std::string host;  // where it is not this machine's
  int error = 0;     // why it could not be read
  dev_t device = 0;
  ino_t inode = 0;
};

// The lock file names its holder by process number, start and machine: "1234 56789 host".
std::string LockFileText() {
  return std::to_string(getpid()) + " " + ProcessStart(getpid()) + " " + HostName() + "\n";
}

LockFileHolder ReadLockFile(const std::string& path) {
  LockFileHolder holder;
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return holder;
  holder.device = info.st_dev;
  holder.inode = info.st_ino;
  if (!S_ISREG(info.st_mode)) {
    holder.state = LockFileHolder::State::kUnknown;
    return holder;
  }
  int error = 0;
  const std::string text = ReadSmallFile(path, O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, &error);
  if (error == ENOENT) return holder;
  if (error != 0) {
    holder.state = LockFileHolder::State::kUnreadable;
    holder.error = error;
    return holder;
  }
  const std::vector<std::string_view> words =
      Words(std::string_view(text).substr(0, text.find('\n')));
  char* end = nullptr;
  const std::string number = words.empty() ? "" : std::string(words[0]);
  holder.process = std::strtol(number.c_str(), &end, 10);
  if (words.size() != 3 || number.empty() || *end != '\0' || holder.process <= 0) {
    holder.state = LockFileHolder::State::kUnknown;
    return holder;
  }
  if (words[2] != HostName()) {
    // A process of another machine cannot be looked at from here: it holds the folder.
    holder.host = std::string(words[2]);
    holder.state = LockFileHolder::State::kLive;
    return holder;
  }
  const bool gone = kill(static_cast<pid_t>(holder.process), 0) != 0 && errno == ESRCH;
  const std::string start = gone ? "" : ProcessStart(holder.process);
  const bool other = !start.empty() && start != words[1];
  holder.state = gone || other ? LockFileHolder::State::kStale : LockFileHolder::State::kLive;
  return holder;
}

std::string InUseBy(const LockFileHolder& holder) {
  if (!holder.host.empty()) {
    return "is in use by process " + std::to_string(holder.process) + " on " + holder.host;
  }
  return "is in use by " + Describe(holder.process);
}

// Removes the stale lock file `path` was when it was read, and only that one: another program may
// have replaced it meanwhile. It is moved aside first, looked at, and put back if it is not the
// stale one.
void RemoveStale(const std::string& path, const LockFileHolder& stale) {
  const std::string aside = path + "-stale-" + std::to_string(getpid());
  if (rename(path.c_str(), aside.c_str()) != 0) return;
  struct stat info;
  const bool same =
      lstat(aside.c_str(), &info) == 0 && info.st_dev == stale.device && info.st_ino == stale.inode;
  if (!same) (void)link(aside.c_str(), path.c_str());
  unlink(aside.c_str());
}

}  // namespace

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
  if (lock_file_.empty()) return;
  struct stat info;
  if (lstat(lock_file_.c_str(), &info) == 0 && info.st_dev == lock_device_ &&
      info.st_ino == lock_inode_) {
    unlink(lock_file_.c_str());
  }
}

std::string FolderLock::Take(const std::string& folder) {
  if (fd_ >= 0 || !lock_file_.empty()) return "";
  struct stat info;
  // No program works in a folder that is not there: what was to be written there fails on its own.
  if (stat(folder.c_str(), &info) != 0) return "";
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // A program that could not take the kernel's lock holds the folder with its lock file.
    const LockFileHolder holder = ReadLockFile(folder + "/" + std::string(kLockFileName));
    if (holder.state == LockFileHolder::State::kLive) {
      close(fd);
      return InUseBy(holder);
    }
    fd_ = fd;
    return "";
  }
  const int flock_error = errno;
  if (fd >= 0) close(fd);
  if (flock_error == EWOULDBLOCK) return "is in use by " + Describe(LockHolder(info));
  // The kernel keeps no lock on the folder for this program; one that holds it so still shows in
  // the kernel's table.
  if (const long holder = LockHolder(info); holder != 0) {
    return "is in use by " + Describe(holder);
  }
  return TakeLockFile(folder, flock_error);
}

std::string FolderLock::TakeLockFile(const std::string& folder, int flock_error) {
  const std::string path = folder + "/" + std::string(kLockFileName);
  const std::string text = LockFileText();
  for (int attempt = 0; attempt < kLockFileAttempts; ++attempt) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      struct stat info;
      int error = WriteAll(fd, text) ? 0 : errno;
      if (error == 0 && fstat(fd, &info) != 0) error = errno;
      if (close(fd) != 0 && error == 0) error = errno;
      if (error != 0) {
        unlink(path.c_str());
        return "cannot be locked (its lock file " + std::string(kLockFileName) +
               " cannot be written: " + std::strerror(error) + ")";
      }
      lock_file_ = path;
      lock_device_ = info.st_dev;
      lock_inode_ = info.st_ino;
      return "";
    }
    if (errno != EEXIST) {
      return "cannot be locked (no lock on the folder: " + std::string(std::strerror(flock_error)) +
             "; no lock file " + std::string(kLockFileName) + ": " + std::strerror(errno) + ")";
    }
    const LockFileHolder holder = ReadLockFile(path);
    switch (holder.state) {
      case LockFileHolder::State::kLive:
        return InUseBy(holder);
      case LockFileHolder::State::kUnreadable:
        return "is in use (its lock file " + std::string(kLockFileName) +
               " cannot be read: " + std::strerror(holder.error) + ")";
      case LockFileHolder::State::kUnknown:
        return "is in use (its lock file " + std::string(kLockFileName) +
               " names no program; remove it if none works there)";
      case LockFileHolder::State::kStale:
        RemoveStale(path, holder);
        break;
      case LockFileHolder::State::kNone:
        break;  // gone meanwhile: the next attempt makes it
    }
  }
  return "cannot be locked (its lock file " + std::string(kLockFileName) + " keeps coming back)";
}

}  // namespace platform
