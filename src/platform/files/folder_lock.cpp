// The folder lock, and who holds it as the kernel's lock table (/proc/locks) tells.
#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace platform {
namespace {

// The process that holds a flock on the directory of `info`, or 0. A line of the table reads
// "1: FLOCK  ADVISORY  WRITE 1234 fd:01:5678 0 EOF": the holder, then the device's major and minor
// number in hexadecimal and the inode; "1: -> FLOCK ..." lines are waiters.
long LockHolder(const struct stat& info) {
  char device[64];
  std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(info.st_dev), minor(info.st_dev),
                static_cast<unsigned long long>(info.st_ino));
  std::ifstream table("/proc/locks");
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, where;
    long process = 0;
    if (fields >> number >> kind >> mode >> access >> process >> where && kind == "FLOCK" &&
        where == device) {
      return process;
    }
  }
  return 0;
}

// "catalog (process 1234)": the holder's command name, as the kernel keeps it.
std::string Describe(long process) {
  if (process <= 0) return "another process";
  std::ifstream comm("/proc/" + std::to_string(process) + "/comm");
  std::string name;
  std::getline(comm, name);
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
