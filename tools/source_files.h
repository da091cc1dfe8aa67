// Files named on the packer's command line: a directory stands for its regular files, sorted by
// name; files are read whole.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pack {

// The regular files directly inside `directory`, sorted by name byte by byte.
std::vector<std::filesystem::path> RegularFilesIn(const std::filesystem::path& directory);

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace pack
