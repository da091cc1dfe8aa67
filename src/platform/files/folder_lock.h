// One program per folder: an exclusive lock that the kernel keeps on the folder itself (flock on
// the directory), so that no lock file is made and a holder that ends in any way, SIGKILL
// included, gives it back. Where the kernel keeps no such lock for the folder (no permission to
// read it, a file system without locks), a lock file `.catalog-lock` made exclusively in it takes
// its place: it names the process that holds the folder, and one whose process is gone is
// recognised as stale and replaced. Either kind keeps out a program that would take the other.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace platform {

// The lock file's name in the folder it locks.
inline constexpr std::string_view kLockFileName = ".catalog-lock";

class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // Takes the lock on `folder` without waiting and holds it while the object lives. Returns ""
  // when it is held now (or there is no such folder to lock); otherwise what keeps it, as words
  // that follow the folder's name: "is in use by catalog (process 1234)", or "cannot be locked
  // (...)" with the system's reasons.
  std::string Take(const std::string& folder);

 private:
  std::string TakeLockFile(const std::string& folder, int flock_error);

  int fd_ = -1;            // the folder, while the kernel's lock is held
  std::string lock_file_;  // the lock file, while it is held
  dev_t lock_device_ = 0;  // and what it is, so that only this one is removed
  ino_t lock_inode_ = 0;
};

}  // namespace platform
