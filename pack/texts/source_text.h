// Catalogue texts as authors write them, turned into the catalogue's characters. A source is read
// as UTF-8 when it is valid UTF-8 and holds a character beyond ASCII, otherwise as code page 437
// bytes (the catalogue's own form), unless the encoding is given (also Latin-1 or Windows code
// page 1252, whose characters are stored by their code page 437 form); a source taken for code page
// 437 that way although it holds bytes beyond ASCII gets a warning at its first byte that is not
// UTF-8. LF, CR LF or CR end a line; the text ends at its end or at the first character 26, and
// text after that mark is an error there. Each character becomes one code page 437 code by the
// glyph table the screen uses, inverted; control characters stand for their own codes. A
// character with no code page 437 form, one whose code would end a line or the text, and bytes
// that are not UTF-8 where UTF-8 is read are errors at their line and column; they are stored as
// "?".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pack/texts/diagnostic.h"

namespace pack::texts {

enum class Encoding { kGuess, kUtf8, kCp437, kLatin1, kCp1252 };

struct SourceText {
  std::vector<std::string> lines;  // code page 437, without line ends
  bool utf8 = false;               // how the source was read
};

// True when `bytes` is valid UTF-8 and holds at least one character beyond ASCII.
bool LooksLikeUtf8(std::string_view bytes);

// The lines of the source `bytes`; findings name `path`. In a screen (`screen`) the glyph of code
// 10 is an error, since the screen takes that code as a line feed; elsewhere it stands for the
// code, a lone LF inside its line, as an unpacked member writes it.
SourceText ReadSource(std::string_view bytes, Encoding encoding, const std::string& path,
                      std::vector<Diagnostic>& findings, bool screen = false);

// "U+20AC "€"": a character named in findings.
std::string CharacterName(char32_t character);

}  // namespace pack::texts
