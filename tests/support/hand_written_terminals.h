// Hand-written terminal descriptions for the renderer's tests and its fuzz target: an xterm-like
// entry and variants of it, each without something the renderer must do without (a switch for
// the margins, the late wrap, colours, a way to hide the cursor...).
#pragma once

#include <span>
#include <string_view>

#include "platform/render/terminal_capabilities.h"

namespace testing_support {

platform::TerminalCapabilities XtermCapabilities();
platform::TerminalCapabilities TmuxCapabilities();
platform::TerminalCapabilities EightColourCapabilities();
platform::TerminalCapabilities XtermColorCapabilities();
platform::TerminalCapabilities AnsiCapabilities();
platform::TerminalCapabilities InsertModeCapabilities();
platform::TerminalCapabilities MonochromeCapabilities();
platform::TerminalCapabilities ShiftedCharsetCapabilities();

struct HandWrittenTerminal {
  std::string_view name;
  platform::TerminalCapabilities (*capabilities)();
};

// Each of the descriptions above under a name of its own.
std::span<const HandWrittenTerminal> HandWrittenTerminals();

}  // namespace testing_support
