// Program execution: the archiver in-process.
#include "platform/program.h"

#include "platform/archiver.h"
#include "platform/console.h"
#include "platform/text.h"

namespace platform {

// Only the whole name in any letter case matches, so "lha.exe" runs the archiver while "LHA"
// silently does nothing.
void ExecuteProgram(std::string_view program, std::string_view tail) {
  if (UpperCase(program) != "LHA.EXE") return;
  const std::string failure = RunArchiver(tail);
  if (!failure.empty()) WriteLine(failure);
}

}  // namespace platform
