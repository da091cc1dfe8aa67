// One finding of the catalogue checker, printed as "FILE:LINE: error: TEXT" (or "FILE: ..." when
// it concerns the file as a whole), with control characters shown as codes such as "\x1B".
#pragma once

#include <string>

namespace pack {

struct Diagnostic {
  std::string file;
  int line = 0;  // counted from 1; 0 for the whole file
  bool error = false;
  std::string text;

  std::string Format() const;
};

}  // namespace pack
