// The terminal of the current run.
#include "platform/screen/terminal.h"

#include <cassert>

namespace platform {
namespace {

Terminal* current = nullptr;

}  // namespace

Terminal& CurrentTerminal() {
  assert(current != nullptr);
  return *current;
}

void SetCurrentTerminal(Terminal* terminal) {
  current = terminal;
}

}  // namespace platform
