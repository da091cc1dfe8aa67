// Bytes written whole to an open descriptor: a write that takes only part of them, or that a
// signal interrupts before it takes any, is followed by another for the rest.
#pragma once

#include <string_view>

namespace platform {

// Writes all of `bytes` to `fd`; false when a write fails (errno says why; EIO for a write that
// takes nothing). After an interrupted write `interrupted` is called, when given, before the next:
// a writer that may wait long (a printer that takes no more) ends the run there when the break
// key or an end signal is pending.
bool WriteAll(int fd, std::string_view bytes, void (*interrupted)() = nullptr);

}  // namespace platform
