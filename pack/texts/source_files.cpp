// The files of a folder that may be packed.
#include "pack/texts/source_files.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/files/whole_files.h"

namespace pack::texts {

bool NeverPacked(std::string_view name) {
  const auto ends_with = [name](std::string_view end) {
    // The length is checked first, since subtracting a longer ending from a short name would wrap
    // around. "A.BAK" leaves ".BAK", which matches ".bak" whatever the case.
    return name.size() >= end.size() &&
           platform::SameIgnoringCase(name.substr(name.size() - end.size()), end);
  };
  return name.starts_with('.') || name.ends_with('~') || ends_with(".swp") || ends_with(".bak");
}

bool PackableNamesIn(const std::string& folder, std::vector<std::string>& names,
                     std::string& error) {
  std::vector<std::string> entries;
  const bool read = platform::FolderNames(folder, entries, error);
  for (std::string& entry : entries) {
    if (!NeverPacked(entry)) names.push_back(std::move(entry));
  }
  // Sorts the whole of `names`, including what the caller already had in it, even when the read
  // failed.
  std::sort(names.begin(), names.end());
  return read;
}

}  // namespace pack::texts
