// The folder lock, and who holds it as the kernel's lock table (/proc/locks) tells.
#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/base/text.h"

namespace platform {
namespace {

// The text of a small file of the kernel's (at most 1 MiB of it), "" when it cannot be read.
// Read with plain system calls: the stream library would bring its locales into the program.
std::string ReadKernelFile(const std::string& path) {
  std::string text;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return text;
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
  const std::string table = ReadKernelFile("/proc/locks");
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
  std::string name = ReadKernelFile("/proc/" + std::to_string(process) + "/comm");
  name = name.substr(0, name.find('\n'));
  if (name.empty()) name = "a process";
  return name + " (process " + std::to_string(process) + ")";
}

}  // namespace

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
}

std::string FolderLock::Take(const std::string& folder) {
  if (fd_ >= 0) return "";
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return "";
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fd_ = fd;
    return "";
  }
  const bool held = errno == EWOULDBLOCK;
  struct stat info;
  const bool known = fstat(fd, &info) == 0;
  close(fd);
  if (!held) return "";
  return Describe(known ? LockHolder(info) : 0);
}

}  // namespace platform
