// The catalogue's working files: the archive they come from, the archive member to extract next,
// the file to delete next, and the operations that extract a member from the archive into the
// current directory and delete working files again.
#pragma once

#include <string_view>

#include "platform/base/text.h"

namespace catalogue {

// The catalogue archive's name in the current directory: CATALOG.VRX unless the command line
// named another archive file.
extern platform::Text<255> ArchiveName;

// The archive member to extract next; also the file the listing browser reads and the file
// DeleteCurrentFile removes.
extern platform::Text<255> CurrentFile;
// The working file that DeleteWorkFile removes.
extern platform::Text<255> FileToDelete;

// True when `name` names one of the program's own files, which are no catalogue texts: the order
// file and the archive. Nothing is extracted over them, and no catalogue text is read from them.
bool IsOwnFile(std::string_view name);

// Runs the archiver with " e ", ArchiveName, a blank and CurrentFile. Its result is not looked
// at, except that a member it extracted is noted as the run's to remove however the run ends. For
// one of the program's own files the archiver does not run: one line at the cursor says so.
void RunCatalogArchiver();
// Runs the archiver for CurrentFile, then clears the screen.
void ExtractMember();
// Deletes the file named by CurrentFile (FileToDelete) if the run may delete it, a catalogue text
// the run extracted or the order file, and it can be opened for reading and writing; otherwise
// does nothing. A text that lay in the folder before is never the run's to delete. Nothing is
// reported.
void DeleteCurrentFile();
void DeleteWorkFile();

}  // namespace catalogue
