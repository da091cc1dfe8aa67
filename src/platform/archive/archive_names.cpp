// Member names of the catalogue archive.
#include "platform/archive/archive_names.h"

#include "platform/base/text.h"
#include "platform/files/files.h"

namespace platform {

std::optional<std::string> SafeMemberName(std::string_view name) {
  auto clean = CleanFileName(name);
  if (!clean || clean->find_first_of("*?") != std::string::npos) return std::nullopt;
  return clean;
}

std::string_view StoredFileName(std::string_view stored_path) {
  const std::size_t separator = stored_path.find_last_of("/\\");
  return separator == std::string_view::npos ? stored_path : stored_path.substr(separator + 1);
}

}  // namespace platform
