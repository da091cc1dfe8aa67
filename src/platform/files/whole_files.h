// Files at any path, read and written whole, for catalog-pack (the program's own working files are
// those of files.h): the names in a folder; a file read with one open, up to a bound, its size and
// time taken from the open file; a new file written whole; an entry removed; a file replaced by a
// new one written beside it and renamed over it, so that a failure leaves the old one as it was.
// Each failure is a text that ends with the system's reason.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Appends the names of the entries of `folder` (without "." and "..") to `names`, in the order
// the folder gives them; false, with the system's reason in `error`, when the folder cannot be
// read (the names read until then are kept).
bool FolderNames(const std::string& folder, std::vector<std::string>& names, std::string& error);

struct WholeFile {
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

// Reads the file at `path` whole, unless it holds more than `most` bytes. The file is opened
// without waiting, so that a named pipe does not hold the reader.
WholeFile ReadWholeFile(const std::string& path, std::uint64_t most);

// Writes `bytes` into a new file `path` (an entry of that name is neither replaced nor followed).
// Returns "", or "cannot be created: ..." or "cannot be written: ..." (then no file is left).
std::string WriteNewFile(const std::string& path, std::string_view bytes);

// Removes the entry `path` (not a folder); "" or the system's reason.
std::string RemoveEntry(const std::string& path);

// Writes `bytes` to a new file beside `target` ("TARGET.tmp-PROCESS-N"), then renames it over
// `target`. Ctrl+C, SIGTERM or SIGHUP on the way removes the new file and ends the program by that
// signal (see removed_on_signal.h: only for a program that handles no end signal itself). Returns
// "" or what failed, naming the file.
std::string ReplaceWholeFile(const std::string& target, std::string_view bytes);

}  // namespace platform
