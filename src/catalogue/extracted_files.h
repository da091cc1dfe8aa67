// The catalogue texts the run has extracted and not deleted yet, so that however the run ends they
// can be removed as "Quit" removes them. They are copies of archive members: removing them loses
// nothing. The order file is never one of them.
#pragma once

#include <string_view>

namespace catalogue {

// The archiver extracted `name` into the current directory.
void NoteExtracted(std::string_view name);
// `name` was deleted: it is no longer the run's to remove.
void NoteDeleted(std::string_view name);
// True when the run extracted `name` and has not deleted it yet.
bool IsExtracted(std::string_view name);
// Deletes every noted file that can be opened for reading and writing, and forgets them all.
void DeleteExtractedFiles();
// Forgets the noted files without deleting them (a new run begins).
void ForgetExtractedFiles();

}  // namespace catalogue
