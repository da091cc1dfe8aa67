// A printer device or a file opened for the letter. The open never waits: a pipe that nothing
// reads, or a terminal line that waits for its carrier, is refused at once. The terminal the
// program runs on is refused too, by whatever name it is reached: the letter would print over the
// screen.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// What keeps a device or a file from taking the letter.
struct OutputProblem {
  enum class Kind : std::uint8_t {
    kNone,
    kError,        // the system refused: `error` says why
    kNoReader,     // a pipe that nothing reads
    kOwnTerminal,  // the terminal the program runs on
  };
  Kind kind = Kind::kNone;
  int error = 0;

  static OutputProblem Error(int error) { return {Kind::kError, error}; }
};

// Opens `path` for writing, with `flags` added (O_APPEND, O_CREAT); writes to it wait for a slow
// printer. The descriptor, or -1 with `problem` set. The program's terminal is its standard input
// or output, or the controlling terminal that /dev/tty stands for.
int OpenPrinterOutput(const std::string& path, int flags, OutputProblem& problem);

}  // namespace platform
