// Capabilities of the calling thread, dropped and given back with the raw system calls.
#include "support/privileges.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>

namespace testing_support {
namespace {

// The capabilities that pass over a file's mode and owner.
constexpr std::uint32_t kFileCapabilities =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

struct Capabilities {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2] = {};
};

Capabilities Current() {
  Capabilities now;
  if (syscall(SYS_capget, &now.header, now.data) != 0) throw std::runtime_error("capget");
  return now;
}

void Set(Capabilities& capabilities) {
  if (syscall(SYS_capset, &capabilities.header, capabilities.data) != 0) {
    throw std::runtime_error("capset");
  }
}

}  // namespace

WithoutFilePrivileges::WithoutFilePrivileges() {
  Capabilities now = Current();
  effective_[0] = now.data[0].effective;
  effective_[1] = now.data[1].effective;
  now.data[0].effective &= ~kFileCapabilities;
  Set(now);
}

WithoutFilePrivileges::~WithoutFilePrivileges() {
  Capabilities now = Current();
  now.data[0].effective = effective_[0];
  now.data[1].effective = effective_[1];
  try {
    Set(now);
  } catch (const std::runtime_error&) {
    // The permitted set is unchanged, so giving back what was held does not fail.
  }
}

}  // namespace testing_support
