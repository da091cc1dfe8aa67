// Files of the current directory. Every name is relative to it and matched without regard to ASCII
// case; blanks after a name are not part of it. A name that could reach outside the current
// directory (empty, or holding '/', '\', ':' or a control character, or "." or "..") names no file.
// A working file is used only when it is a plain file with no other name: it is opened without
// following a link and without waiting (a named pipe or a device would wait for its other end),
// and anything else, a file with a second hard link too, is refused as a file that cannot be
// opened. Operations that can fail return a run-time error code
// (0 for success), so that each caller decides whether the failure is expected or ends the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/text.h"

namespace platform {

// Run-time error codes of file operations.
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kDiskReadError = 100;
inline constexpr int kDiskWriteError = 101;

// A bound on a file's size that every file keeps.
inline constexpr std::uint64_t kAnySize = std::numeric_limits<std::uint64_t>::max();

// `name` without the blanks after it, or nothing when the name cannot name a file here.
std::optional<std::string> CleanFileName(std::string_view name);

// The entry of the current directory that `name` names: an exact match first, otherwise the first
// entry in byte order that matches without regard to case. Nothing when no entry matches.
std::optional<std::string> FindEntry(std::string_view name);

// The name to create or replace for `name`: the existing match, otherwise the name as given.
// Nothing when the name cannot name a file here.
std::optional<std::string> NameForWriting(std::string_view name);

// True when a directory entry of that name exists, whatever it is.
bool EntryExists(std::string_view name);

// True when the file can be opened for reading and writing (exists, is a plain file, writable).
bool CanOpenForUpdate(std::string_view name);

// True when the entry is a plain file (with no other name) of at most `bound` bytes.
bool IsPlainFile(std::string_view name, std::uint64_t bound);

// What keeps the entry `name` from being used as a working file of at most `bound` bytes, as one
// line that names it: "ORDER.DAT: a named pipe, not a plain file", "ORDER.DAT: too large
// (2147483648 bytes)". Empty when it is such a plain file or there is no entry of that name.
std::string FileRefusal(std::string_view name, std::uint64_t bound = kAnySize);

// The error code of opening the plain file for reading; it is closed again at once, unread.
int TestReadable(std::string_view name);

// Opens the plain file for reading and hands over its descriptor, or returns -1.
int OpenForReading(std::string_view name);

// Removes the entry; returns an error code.
int RemoveFile(std::string_view name);

// Creates the file empty, truncating one that exists; returns an error code.
int CreateEmpty(std::string_view name);

// Adds `line` and its CR LF to the text file as the text's last line, with one write, so that an
// interrupted run never leaves part of it: the text is cut at its end mark (the first character
// 26) and a last line without its end is ended first, so that the text then holds every earlier
// line and the new one. A file larger than `bound` is not read: the line goes after its last
// byte. The file must exist. Returns an error code; on failure the file is as it was.
int AppendTextLine(std::string_view name, std::string_view line, std::uint64_t bound);

// Reads text files line by line by the rules of text_lines.h (SplitTextLines is the same over
// bytes in memory); a line read into a text of capacity N keeps its first N characters and the
// rest of it is skipped. A file is read to at most its bound, in steps that each notice the break
// key and the end signals, so no file keeps the program reading. Use: Open, then ReadLine until
// AtEnd.
class TextReader {
 public:
  TextReader() = default;
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;
  ~TextReader();

  // Opens the named plain file, of at most `bound` bytes; returns an error code (the reader stays
  // closed on failure): kAccessDenied for an entry that is not a plain file, kDiskReadError for
  // one larger than its bound. FileRefusal says why.
  int Open(std::string_view name, std::uint64_t bound);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  // True when no character is left before the physical end (or the bound) or a character 26. A
  // read failure ends the program with a disk read error, a pending stop request ends it too.
  bool AtEnd();

  // Reads the next line, keeping at most `capacity` characters of it.
  std::string ReadLine(std::size_t capacity);
  template <std::size_t N>
  void ReadLine(Text<N>& line) {
    line = ReadLine(N);
  }

 private:
  int Peek();  // the next byte, or -1 at the physical end
  void Advance() { ++position_; }

  int fd_ = -1;
  char buffer_[4096];
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  std::uint64_t unread_ = 0;  // bytes the bound still lets in
  bool physical_end_ = false;
};

}  // namespace platform

namespace platform {

// The absolute path of the current directory, for messages.
std::string CurrentFolder();

}  // namespace platform
