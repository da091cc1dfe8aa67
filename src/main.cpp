// The catalogue program: runs in the current directory on the real terminal.
#include <clocale>
#include <cstdio>
#include <stdexcept>

#include "platform/term/terminfo_terminal.h"
#include "shell/application.h"

int main() {
  // Only the character type matters here: it tells whether the terminal takes UTF-8.
  std::setlocale(LC_CTYPE, "");
  try {
    platform::TerminfoTerminal terminal;
    return RunProgram(terminal);
  } catch (const std::runtime_error& error) {
    // The terminal could not be opened (no terminal, or an unknown TERM).
    std::fprintf(stderr, "catalog: %s\n", error.what());
    return 1;
  }
}
