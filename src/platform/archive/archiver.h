// The catalogue archiver, served in-process: the command tail " e ARCHIVE NAME" extracts the one
// member NAME of the archive into the current directory under that name, or changes nothing.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Serves the catalogue archiver's command tail in-process. Returns "" on success, otherwise the
// one short line to print (no line break).
std::string RunArchiver(std::string_view tail);

// At start, before the first extraction: removes the temporary files that extractions left in the
// current directory when their run was killed, those of a process that is gone and this process's
// own (it has extracted nothing yet). Files of a running process are left alone.
void RemoveStaleExtractions();

}  // namespace platform
