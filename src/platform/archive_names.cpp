// Member names of the catalogue archive.
#include "platform/archive_names.h"

#include "platform/files.h"
#include "platform/text.h"

namespace platform {

// Vets, shortens and compares member names; a name holding * or ? is refused even when
// CleanFileName accepts it.
std::optional<std::string> SafeMemberName(std::string_view name) {
  auto clean = CleanFileName(name);
  if (!clean || clean->find_first_of("*?") != std::string::npos) return std::nullopt;
  return clean;
}

// Cuts after the last separator of either kind: "a/b\c.txt" gives "c.txt", and "a/" gives an empty
// name. The result points into stored_path.
std::string_view StoredFileName(std::string_view stored_path) {
  const std::size_t separator = stored_path.find_last_of("/\\");
  return separator == std::string_view::npos ? stored_path : stored_path.substr(separator + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpCase(a[i]) != UpCase(b[i])) return false;
  }
  return true;
}

}  // namespace platform
