// Checks a catalogue by following it as the program does: the screens, the main menu, each
// category menu the main menu names, each listing those name, the index and the letterhead.
// Errors are what the program would show wrongly, refuse or stop on: missing files, names the
// program would read otherwise (outside columns 27-38, cut at column 38), tabs, screen lines and
// screens that do not fit, characters without a code page 437 form, and menus whose items the heap
// cannot hold. Warnings are what it would cut, skip or take for something else: long lines and
// items, long listings, almost-special items, a category menu without "Return", lone LFs in a
// stored text, and files no menu reaches.
#pragma once

#include <string>
#include <vector>

#include "catalogue_source.h"
#include "diagnostic.h"

namespace pack {

struct CheckResult {
  std::vector<Diagnostic> findings;  // in the order the files were followed
  // The files the program reaches, in the order they were followed.
  std::vector<const CatalogueFile*> reached;
  std::vector<const CatalogueFile*> not_reached;
  std::string followed;  // what was followed, in a sentence
};

CheckResult CheckCatalogue(const Catalogue& catalogue);

}  // namespace pack
