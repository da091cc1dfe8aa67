// Checks a catalogue by following it as the program does: the screens, the main menu, each
// category menu the main menu names, each listing those name, the index and the letterhead.
// An error is a catalogue that cannot work or cannot be stored as written: a file missing, or
// that cannot be read, is too large or is no text; a name the program would read otherwise
// (outside columns 27-38, cut at column 38, not of the 8.3 form) or cannot tell from another
// (the same but for letter case); a character without a code page 437 form; text after a
// character 26; a menu whose items the heap cannot hold. A warning is a catalogue that works but
// shows something other than was probably meant: screen lines past 24, past a row or running
// together on a row, text under the opening screen's banner, listing lines past 885 or past 73
// columns, long items, tabs, almost-special items, a category menu without "Return", lone LFs in
// a stored text, an encoding taken without being said, a link out of the folder, a sub-folder and
// files no menu reaches.
#pragma once

#include <string>
#include <vector>

#include "pack/texts/catalogue_source.h"
#include "pack/texts/diagnostic.h"

namespace pack::check {

struct LeftOut {
  const texts::CatalogueFile* file;
  std::string why;
};

struct CheckResult {
  std::vector<texts::Diagnostic> findings;  // in the order the files were followed
  // The files the program reaches, in the order they were followed.
  std::vector<const texts::CatalogueFile*> reached;
  std::vector<const texts::CatalogueFile*> not_reached;
  // What packing stores: the files reached (every readable file when they were named one by
  // one) whose text could be taken; and the files that would be stored but cannot be.
  std::vector<const texts::CatalogueFile*> packed;
  std::vector<LeftOut> left_out;
  std::string followed;  // what was followed, in a sentence
};

CheckResult CheckCatalogue(const texts::Catalogue& catalogue);

}  // namespace pack::check
