// The program's hold on its working folder: at start it claims the folder, so that no second
// program works there at the same time, and clears what killed runs left; and when the folder
// fails it at start, the line that ends the run names the real cause.
#pragma once

#include <string>

#include "platform/files/folder_lock.h"

namespace shell {

// Takes `lock` on the current directory, before any file in it is touched, and removes the
// temporary files of extractions whose run was killed. Returns "" when the folder is the
// program's now, otherwise the one line that says which process has it.
std::string ClaimWorkingFolder(platform::FolderLock& lock);

// The line that ends a start whose main menu cannot be read: where, and why (no archive in the
// folder, or what the archiver said about the main menu's extraction).
std::string MainMenuUnreadable();

}  // namespace shell
