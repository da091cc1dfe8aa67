// The command line: at most one CATALOGUE (a folder or an archive file) to work on; --help and
// --version answer and end the run, and any other argument is a usage error, so that nothing is
// drawn and no file is touched.
#pragma once

#include <string>

namespace shell {

struct CommandLineAnswer {
  bool run = true;        // false: write the texts and end with exit_code
  int exit_code = 0;      // 0 after --help and --version, 2 after a wrong argument
  std::string output;     // for standard output
  std::string error;      // for standard error: one line
  std::string catalogue;  // the CATALOGUE named; empty when none is
};

// Reads the arguments in order; the first --help or --version answers at once.
CommandLineAnswer ReadCommandLine(int argc, const char* const* argv);

}  // namespace shell
