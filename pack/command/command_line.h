// catalog-pack's command line: what to do, on which operands, with which options.
#pragma once

#include <string>
#include <vector>

#include "pack/texts/source_text.h"

namespace pack::command {

enum class Command { kPack, kCheck, kList, kUnpack, kHelp, kVersion };

struct Options {
  Command command = Command::kPack;
  texts::Encoding encoding = texts::Encoding::kGuess;
  bool force = false;
  bool strict = false;
  std::vector<std::string> operands;
  std::string error;  // a usage error; empty when the command line is sound
};

Options ParseCommandLine(const std::vector<std::string>& arguments);

// The text --help prints.
extern const char kUsage[];

}  // namespace pack::command
