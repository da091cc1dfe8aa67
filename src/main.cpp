// The catalogue program: runs in the current directory on the real terminal.
#include <clocale>

#include "platform/curses_terminal.h"
#include "shell/application.h"

int main() {
  std::setlocale(LC_ALL, "");
  platform::CursesTerminal terminal;
  return RunProgram(terminal);
}
