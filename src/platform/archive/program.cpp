// Program execution: the archiver in-process.
#include "platform/archive/program.h"

#include "platform/archive/archiver.h"
#include "platform/base/text.h"
#include "platform/textui/console.h"

namespace platform {
namespace {

// Runs the archiver and keeps its failure line in last_message, which is cleared before the name
// is checked, so an unknown program returns 1 with no message left from an earlier run.
std::string last_message;

}  // namespace

int ExecuteProgram(std::string_view program, std::string_view tail) {
  last_message.clear();
  if (UpperCase(program) != kArchiverProgram) return 1;
  last_message = RunArchiver(tail);
  if (last_message.empty()) return 0;
  WriteLine(last_message);
  return 1;
}

const std::string& LastProgramMessage() {
  return last_message;
}

}  // namespace platform
