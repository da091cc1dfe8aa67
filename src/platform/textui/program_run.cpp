// One run of the program on a terminal.
#include "platform/textui/program_run.h"

#include <csignal>
#include <cstdio>

#include "platform/base/heap.h"
#include "platform/base/runtime.h"
#include "platform/screen/screen.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"

namespace platform {

int RunProgramOn(Terminal& terminal, const std::function<void()>& body,
                 const std::function<void()>& at_end) {
  SetCurrentTerminal(&terminal);
  // A printer pipe whose reader has gone is a write that fails, not the end of the program.
  std::signal(SIGPIPE, SIG_IGN);
  ClearStopRequests();
  ResetHeap();
  StartConsole();
  StartKit();
  int exit_code = 0;
  bool ended_early = false;
  ProgramStop stop{0, "", ""};
  try {
    body();
  } catch (const ProgramStop& caught) {
    stop = caught;
    exit_code = caught.exit_code;
    ended_early = true;
  } catch (...) {
    // A fault of the program itself (out of memory, say): the terminal is given back before
    // the fault goes on to be reported.
    terminal.Restore();
    if (at_end) at_end();
    SetCurrentTerminal(nullptr);
    throw;
  }
  terminal.Present(Screen());
  terminal.Restore();
  if (ended_early && at_end) at_end();
  if (!stop.echo.empty()) {
    std::fputs(stop.echo.c_str(), stdout);
    std::fflush(stdout);
  }
  if (!stop.report.empty()) std::fprintf(stderr, "%s\n", stop.report.c_str());
  SetCurrentTerminal(nullptr);
  return exit_code;
}

}  // namespace platform
