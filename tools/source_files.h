// Files named on the packer's command line: the regular files of a folder, sorted by name, without
// the ones never packed (editor leftovers and hidden files); files read whole and written whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

// True for names never packed: beginning with a point, or ending with "~", ".swp" or ".bak".
bool NeverPacked(std::string_view name);

// The regular files directly inside `folder` that may be packed, sorted by name byte by byte.
std::vector<std::filesystem::path> PackableFilesIn(const std::filesystem::path& folder);

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Writes all of `bytes` to the open descriptor `fd`, going on after interruptions; false when a
// write fails (errno says why).
bool WriteAll(int fd, std::string_view bytes);

}  // namespace pack
