// Bytes written whole to an open descriptor: a write that takes only part of them, or that a
// signal interrupts, is followed by another for the rest.
#pragma once

#include <string_view>

namespace platform {

// Writes all of `bytes` to `fd`; false when a write fails (errno says why).
bool WriteAll(int fd, std::string_view bytes);

}  // namespace platform
