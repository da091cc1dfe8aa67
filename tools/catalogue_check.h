// Checks a catalogue by the rules the program reads it with: the fixed files are present, every
// file that a menu names in columns 27-38 is present, and names are 8.3 (errors); texts that the
// program would cut or misread (lone LF, long lines, long items, too many lines) give warnings.
#pragma once

#include <string>
#include <vector>

#include "catalogue_source.h"
#include "diagnostic.h"

namespace pack {

// Findings in reading order. `source` names the catalogue in findings about it as a whole.
std::vector<Diagnostic> CheckCatalogue(const std::vector<CatalogueFile>& files,
                                       const std::string& source);

}  // namespace pack
