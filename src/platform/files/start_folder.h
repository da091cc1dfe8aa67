// The folder the program works in, as the command line names it: what a path names (a folder, a
// plain file, something else or nothing, symbolic links followed) and making a folder the current
// directory.
#pragma once

#include <string>

namespace platform {

enum class PathKind { kFolder, kFile, kOther, kMissing };

PathKind KindOfPath(const std::string& path);

// The folder part of `path` ("." when it has none) and its last part.
std::string FolderOfPath(const std::string& path);
std::string LastPartOfPath(const std::string& path);

// Makes `folder` the current directory; "" on success, otherwise the system's error text.
std::string ChangeFolder(const std::string& folder);

}  // namespace platform
