// Whether the program has a terminal to run on: standard input and standard output must both be
// terminals, and TERM must name the terminal's type.
#pragma once

#include <string>

namespace platform {

// Why there is no terminal to run on, as one line ("standard input is not a terminal"); empty
// when there is one.
std::string NoTerminalReason();

}  // namespace platform
