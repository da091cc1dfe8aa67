// One finding about a catalogue, printed as "PATH:LINE:COLUMN: error: TEXT" or "... warning: ...",
// or "PATH: error: TEXT" when it concerns a file or the catalogue as a whole. PATH names the file
// as the author gave it on the command line, so that an editor can jump to the place. A finding
// prints as UTF-8 text: texts of the catalogue go in through Cp437Text, and any byte that is not
// part of UTF-8, like any control character, is shown as its code ("\x90", "\x1B").
#pragma once

#include <string>
#include <string_view>

namespace pack::texts {

struct Diagnostic {
  std::string path;
  int line = 0;    // counted from 1; 0 for the whole file
  int column = 0;  // counted from 1 in characters of the line; 0 for the whole file
  bool error = false;
  std::string text;

  std::string Format() const;
};

// `text` as it prints: each control character and each byte outside UTF-8 as its code.
std::string Printable(std::string_view text);

// Code page 437 text (a catalogue's lines and the names they hold) as UTF-8: each code as the
// glyph the screen shows for it, controls as themselves.
std::string Cp437Text(std::string_view codes);

}  // namespace pack::texts
