// One program per folder: an exclusive lock that the kernel keeps on the folder itself (flock on
// the directory), so that no lock file is ever made and a holder that ends in any way, SIGKILL
// included, gives it back.
#pragma once

#include <string>

namespace platform {

class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // Takes the lock on `folder` without waiting and holds it while the object lives. Returns ""
  // when it is held now, or when the folder cannot be locked at all (it cannot be opened, or its
  // file system keeps no such locks); otherwise who holds it, as "catalog (process 1234)".
  std::string Take(const std::string& folder);

 private:
  int fd_ = -1;
};

}  // namespace platform
