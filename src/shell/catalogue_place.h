// The catalogue the command line names: a folder (the program works there and reads its
// CATALOG.VRX) or an archive file of any name (the program works in the folder that holds it and
// reads that archive).
#pragma once

#include <string>

namespace shell {

// The exit code when the catalogue named cannot be used, as for any wrong argument.
inline constexpr int kUnusableCatalogue = 2;

struct CataloguePlace {
  bool usable = true;
  std::string archive;  // the archive's name in the folder now worked in
  std::string error;    // when not usable: one line for standard error
};

// Makes the folder `path` names the current directory. An empty path names no catalogue: the
// current directory and its CATALOG.VRX are kept.
CataloguePlace GoToCatalogue(const std::string& path);

}  // namespace shell
