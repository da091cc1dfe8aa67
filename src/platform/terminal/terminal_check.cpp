// The checks made before the terminal is taken over, so that a program started without one ends
// at once, with nothing drawn and no file touched.
#include "platform/terminal/terminal_check.h"

#include <unistd.h>

#include <cstdlib>

namespace platform {

std::string NoTerminalReason() {
  const bool input = isatty(STDIN_FILENO) == 1;
  const bool output = isatty(STDOUT_FILENO) == 1;
  if (!input && !output) return "standard input and standard output are not terminals";
  if (!input) return "standard input is not a terminal";
  if (!output) return "standard output is not a terminal";
  const char* term = std::getenv("TERM");
  if (term == nullptr) return "TERM is not set, so the terminal's type is unknown";
  if (*term == '\0') return "TERM is empty, so the terminal's type is unknown";
  return "";
}

}  // namespace platform
