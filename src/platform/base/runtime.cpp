// The run-time's error stop and the early ends of a run.
#include "platform/base/runtime.h"

#include <csignal>
#include <cstdio>

namespace platform {
namespace {

// `volatile std::sig_atomic_t` lets a signal handler store the flag while the main flow reads it.
// A request stays set until ClearStopRequests, so repeated checks keep finding it.
volatile std::sig_atomic_t break_requested = 0;
volatile std::sig_atomic_t termination_requested = 0;

}  // namespace

std::string RunTimeErrorReport(int code, std::uint32_t place) {
  char report[64];
  // The high 16 bits of `place` come first: code 203 at 0x00010B20 gives "Runtime error 203 at
  // 0001:0B20."
  std::snprintf(report, sizeof report, "Runtime error %03d at %04X:%04X.", code,
                static_cast<unsigned>(place >> 16), static_cast<unsigned>(place & 0xFFFF));
  return report;
}

void RunTimeError(int code, std::uint32_t place) {
  throw ProgramStop{code, RunTimeErrorReport(code, place), ""};
}

void RunTimeError(int code, std::uint32_t place, std::string_view cause) {
  // The two-argument overload throws, so the line below runs only with a cause.
  if (cause.empty()) RunTimeError(code, place);
  throw ProgramStop{code, "catalog: " + std::string(cause) + "\n" + RunTimeErrorReport(code, place),
                    ""};
}

void RequestBreak() {
  break_requested = 1;
}
void RequestTermination() {
  termination_requested = 1;
}
bool BreakRequested() {
  return break_requested != 0;
}
bool TerminationRequested() {
  return termination_requested != 0;
}
void ClearStopRequests() {
  break_requested = 0;
  termination_requested = 0;
}

void CheckStopRequests() {
  // Termination is tested first: with both requests pending, the run ends without echoing "^C".
  if (termination_requested) TerminalGone();
  if (break_requested) BreakStop();
}

void BreakStop() {
  throw ProgramStop{kBreakExitCode, "", "^C\n"};
}

void TerminalGone() {
  throw ProgramStop{kBreakExitCode, "", ""};
}

}  // namespace platform
