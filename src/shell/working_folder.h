// The program's hold on its working folder: at start it claims the folder, so that no second
// program works there at the same time, makes sure the folder holds a catalogue it can read and
// can be written, and clears what killed runs left; and when the main menu cannot be read after
// all, the line that ends the run names the real cause.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/folder_lock.h"

namespace shell {

// Checks that the current directory holds the catalogue archive `archive` (a plain file that reads
// as an LHA archive), takes `lock` on it and checks that it can be written, all before any file in
// it is written or deleted (but a lock file, where the lock needs one) and before the terminal is
// touched; then removes the temporary files of extractions whose run was killed. Returns "" when
// the folder is the program's now, otherwise the one line that says why it is not: which process
// has it, or what the folder lacks.
std::string ClaimWorkingFolder(platform::FolderLock& lock, std::string_view archive);

// The line that ends a start whose main menu cannot be read: where, and why (no archive in the
// folder, or what the archiver said about the main menu's extraction).
std::string MainMenuUnreadable();

}  // namespace shell
