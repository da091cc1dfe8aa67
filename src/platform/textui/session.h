// One run of the program on a terminal: the platform starts (console, kit, heap; a write to a
// broken pipe fails rather than ending the program), the body runs, and however the run ends
// (normally, a run-time error, the break key, the terminal gone) the screen is presented, the
// terminal restored and the end reported. Returns the exit code. Any other exception restores
// the terminal and goes on.
#pragma once

#include <functional>

#include "platform/term/terminal.h"

namespace platform {

int RunSession(Terminal& terminal, const std::function<void()>& body);

}  // namespace platform
