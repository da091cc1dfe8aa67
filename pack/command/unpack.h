// The way back from an archive: its members listed with their sizes and methods, or written into
// a folder as an author's texts (UTF-8, LF line ends, a screen as the rows it shows, without its
// padding), so that packing the folder again gives members that show the same. Members are read
// through the platform's archive reader, which bounds what a member may hold.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pack/texts/diagnostic.h"

namespace pack::command {

struct ListedMember {
  std::string name;
  std::string method;
  std::uint64_t size = 0;
  std::uint64_t packed = 0;
};

// The members of `archive` in archive order; "" or why it cannot be listed (it cannot be opened,
// or is not an archive).
std::string ListMembers(const std::string& archive, std::vector<ListedMember>& members);

struct UnpackResult {
  int written = 0;
  // Errors for members that cannot be read or written; warnings for texts that would not pack
  // back into the same member, each saying why.
  std::vector<texts::Diagnostic> findings;
};

// Writes every member of `archive` into `folder`, which is made when it does not exist. Every
// name is checked before anything is written: when a file of the folder has a member's name in
// any letter case, nothing is written, unless `replace` is given (then the file is replaced). Of
// members whose names differ only in letter case, the first, which the program reads, is written.
// The members are decoded side by side on `helpers` helper threads (when not given, as many as
// the archive's size pays for); what is written and said does not depend on how many.
UnpackResult UnpackArchive(const std::string& archive, const std::string& folder, bool replace,
                           std::optional<unsigned> helpers = std::nullopt);

}  // namespace pack::command
