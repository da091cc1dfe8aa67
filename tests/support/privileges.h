// Permissions as an ordinary user meets them, for tests that also run as the superuser: while a
// WithoutFilePrivileges lives, the calling thread holds none of the capabilities that pass over a
// file's mode, so a file's mode stops it as it stops the file's owner. For an ordinary user, who
// holds none of them, it changes nothing.
#pragma once

#include <cstdint>

namespace testing_support {

class WithoutFilePrivileges {
 public:
  WithoutFilePrivileges();
  ~WithoutFilePrivileges();
  WithoutFilePrivileges(const WithoutFilePrivileges&) = delete;
  WithoutFilePrivileges& operator=(const WithoutFilePrivileges&) = delete;

 private:
  std::uint32_t effective_[2] = {0, 0};  // the capabilities held before, given back at the end
};

}  // namespace testing_support
