// Files named on the packer's command line: the entries of a folder, sorted by name, without the
// ones never packed (editor leftovers and hidden files); a source file read whole with one open,
// its size and time taken from the open file; files written whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pack::texts {

// True for names never packed: beginning with a point, or ending with "~", ".swp" or ".bak".
bool NeverPacked(std::string_view name);

// The names of the entries of `folder` that may be packed, sorted byte by byte; false, with the
// system's reason in `error`, when the folder cannot be read.
bool PackableNamesIn(const std::string& folder, std::vector<std::string>& names,
                     std::string& error);

struct SourceFile {
  std::string bytes;
  std::uint64_t size = 0;
  std::uint32_t modified = 0;  // seconds since 1970, UTC
  // Why the bytes were not read: the system's reason ("cannot be read: Permission denied"), or
  // that the file is a folder or no regular file. Empty also when it holds more than `most` bytes;
  // then only `size` is set.
  std::string error;
  bool folder = false;
  bool too_large = false;
};

// Reads the file at `path` whole, unless it holds more than `most` bytes.
SourceFile ReadSourceFile(const std::string& path, std::uint64_t most);

// Writes all of `bytes` to the open descriptor `fd`, going on after interruptions; false when a
// write fails (errno says why).
bool WriteAll(int fd, std::string_view bytes);

}  // namespace pack::texts
