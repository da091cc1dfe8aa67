// Program execution: the archiver in-process.
#include "platform/archive/program.h"

#include "platform/archive/archiver.h"
#include "platform/base/text.h"
#include "platform/textui/console.h"

namespace platform {

int ExecuteProgram(std::string_view program, std::string_view tail) {
  if (UpperCase(program) != kArchiverProgram) return 1;
  const std::string failure = RunArchiver(tail);
  if (failure.empty()) return 0;
  WriteLine(failure);
  return 1;
}

}  // namespace platform
