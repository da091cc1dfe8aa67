// One run of the program on a terminal: the platform starts (console, kit, heap; a write to a
// broken pipe fails rather than ending the program), the body runs, and however the run ends
// (normally, a run-time error, the break key, a termination signal, the terminal gone) the screen
// is presented, the terminal restored and the end reported; a run that ends before its body does
// runs `at_end` first. Returns the exit code. Any other exception restores the terminal, runs
// `at_end` and goes on.
#pragma once

#include <functional>

#include "platform/screen/terminal.h"

namespace platform {

int RunProgramOn(Terminal& terminal, const std::function<void()>& body,
                 const std::function<void()>& at_end = {});

}  // namespace platform
