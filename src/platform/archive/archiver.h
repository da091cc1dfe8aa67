// The catalogue archiver, served in-process: the command tail " e ARCHIVE NAME" extracts the one
// member NAME of the archive into the current directory under that name, or changes nothing.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Serves the catalogue archiver's command tail in-process. Returns "" on success, otherwise the
// one short line to print (no line break).
std::string RunArchiver(std::string_view tail);

}  // namespace platform
