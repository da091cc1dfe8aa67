// Member names of the catalogue archive. A requested name is safe when it can only name a file of
// the current directory and holds no wildcard; a stored name is matched by its last path component
// (its directories dropped) without regard to ASCII case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// `name` without the blanks after it, or nothing when it is refused: empty, "." or "..", or
// holding '/', '\', ':', '*', '?' or a control character.
std::optional<std::string> SafeMemberName(std::string_view name);

// What follows the last '/' or '\' of a stored path (all of it when it has neither).
std::string_view StoredFileName(std::string_view stored_path);

// The file name a member header of `level` holds in its raw bytes `header`, letter case as stored
// (a reader may show a level-0 or level-1 name in capitals in small letters) and its directories
// dropped; nothing when the header holds none this finds.
std::optional<std::string_view> HeaderFileName(std::string_view header, int level);

}  // namespace platform
