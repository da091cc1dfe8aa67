// The catalogue archiver, served in-process: the command tail " e ARCHIVE NAME" extracts the one
// member NAME of the archive into the current directory under that name, or changes nothing. At
// start, the checks that the archive can be read and the folder written, and the removal of what
// killed extractions left.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Serves the catalogue archiver's command tail in-process. Returns "" on success, otherwise the
// one short line to print (no line break).
std::string RunArchiver(std::string_view tail);

// Why the archive `archive` of the current directory cannot serve as the catalogue, as one short
// line that names it ("CATALOG.VRX: not an LHA archive", "CATALOG.VRX: a named pipe, not a plain
// file"); "" when it is a plain file that reads as an LHA archive with a member. Only the first
// member's header is read.
std::string ArchiveRefusal(std::string_view archive);

// Why an extraction cannot write into the current directory, as the system says it ("Read-only
// file system"); "" when it can. A temporary file of the extractions' own form is made, given a
// byte and removed again, so nothing else in the folder changes.
std::string FolderWriteRefusal();

// At start, before the first extraction: removes the temporary files that extractions left in the
// current directory when their run was killed, those of a process that is gone and this process's
// own (it has extracted nothing yet). Files of a running process are left alone.
void RemoveStaleExtractions();

}  // namespace platform
