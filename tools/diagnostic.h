// One finding about a catalogue, printed as "PATH:LINE:COLUMN: error: TEXT" or "... warning: ...",
// or "PATH: error: TEXT" when it concerns a file or the catalogue as a whole. PATH names the file
// as the author gave it on the command line, so that an editor can jump to the place; control
// characters are shown as codes such as "\x1B".
#pragma once

#include <string>

namespace pack {

struct Diagnostic {
  std::string path;
  int line = 0;    // counted from 1; 0 for the whole file
  int column = 0;  // counted from 1 in characters of the line; 0 for the whole file
  bool error = false;
  std::string text;

  std::string Format() const;
};

}  // namespace pack
