// The files of a catalogue, read whole into memory: from a directory (its regular files) or from
// an archive (its members, decoded and verified by the platform's archive reader). A file or
// member larger than the program reads (platform::kMaxMemberSize) is reported, never read.
#pragma once

#include <string>
#include <vector>

#include "diagnostic.h"

namespace pack {

struct CatalogueFile {
  std::string name;
  std::string bytes;
};

struct Catalogue {
  std::vector<CatalogueFile> files;
  std::vector<Diagnostic> problems;  // files or members that could not be read
};

// Reads the directory or archive at `path`.
Catalogue LoadCatalogue(const std::string& path);

}  // namespace pack
