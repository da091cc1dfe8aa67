// Turns the keys and mouse buttons that the curses library reports into the program's input
// events. Pure functions: no terminal is needed, so the tables can be tested headless.
#pragma once

#include <cstdint>
#include <cwchar>
#include <optional>

#include "platform/terminal.h"

namespace platform {

// The event for one read of the curses library: `status` is what its wide-character read returned
// (a character, or a key code) and `key` what it stored. Nothing for a failed read, for keys the
// program has no code for, for characters without a code page 437 form, and for the resize and
// mouse key codes, which the terminal handles itself.
std::optional<InputEvent> EventOfCursesKey(int status, wint_t key);

// The event for a mouse report with button state `buttons`: wheel up 128, wheel down 129, right
// button 132, left button 133; nothing for any other report.
std::optional<InputEvent> EventOfMouseButtons(std::uint32_t buttons);

}  // namespace platform
