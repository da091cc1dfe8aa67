// The files of a folder that may be packed: its entries, sorted by name, without the ones never
// packed (editor leftovers and hidden files).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pack::texts {

// True for names never packed: beginning with a point, or ending with "~", ".swp" or ".bak".
bool NeverPacked(std::string_view name);

// The names of the entries of `folder` that may be packed, sorted byte by byte; false, with the
// system's reason in `error`, when the folder cannot be read.
bool PackableNamesIn(const std::string& folder, std::vector<std::string>& names,
                     std::string& error);

}  // namespace pack::texts
