// Files of the current directory, matched without regard to ASCII case.
#include "platform/files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/runtime.h"
#include "platform/files/text_lines.h"

namespace platform {
namespace {

int ErrorCodeOf(int error_number, int fallback) {
  switch (error_number) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ELOOP:
      return kAccessDenied;
    default:
      return fallback;
  }
}

// What an entry that is not a plain file is, in a few words.
std::string KindOf(const struct stat& info) {
  const mode_t mode = info.st_mode;
  if (S_ISREG(mode)) return "a file with " + std::to_string(info.st_nlink) + " hard links";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return "an entry of another kind";
}

// True for a plain file that has no other name: a second hard link could be a file anywhere on
// the disk, so it is treated as a link.
bool IsPlain(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_nlink <= 1;
}

// Opens the entry for `flags` (and creates it where they say so) only as a plain file: an entry
// of another kind is not opened at all, since opening a device can act on it; the open follows no
// link and waits for no other end; and what was opened is checked again, so that an entry swapped
// in between is not used either. Returns an error code, and the descriptor in `fd` on success.
int OpenPlain(const std::string& entry, int flags, int open_fallback, int& fd) {
  fd = -1;
  struct stat info;
  if (lstat(entry.c_str(), &info) == 0 && !IsPlain(info)) return kAccessDenied;
  const int opened =
      open(entry.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (opened < 0) return ErrorCodeOf(errno, open_fallback);
  if (fstat(opened, &info) != 0 || !IsPlain(info)) {
    close(opened);
    return kAccessDenied;
  }
  fd = opened;
  return 0;
}

// Where the text of the open file of `size` bytes ends: at its first character 26, or at its
// physical end; -1 on a read error. Read in steps that each notice the break key and the end
// signals.
off_t TextEnd(int fd, off_t size) {
  char buffer[4096];
  off_t at = 0;
  while (at < size) {
    CheckStopRequests();
    const ssize_t got = pread(fd, buffer, sizeof buffer, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    const void* mark = std::memchr(buffer, kEndOfTextMark, static_cast<std::size_t>(got));
    if (mark != nullptr) return at + (static_cast<const char*>(mark) - buffer);
    at += got;
  }
  return at;
}

// What must follow a text that ends at `text_end` before a line is added after it: nothing when
// the text is empty or its last line is ended, a line feed after a lone CR (which the two then
// end together), otherwise CR LF. Nothing on a read error.
std::optional<std::string_view> LastLineEnd(int fd, off_t text_end) {
  char last[2];
  const off_t from = std::max<off_t>(0, text_end - 2);
  const std::size_t wanted = static_cast<std::size_t>(text_end - from);
  if (wanted > 0 && pread(fd, last, wanted, from) != static_cast<ssize_t>(wanted)) {
    return std::nullopt;
  }
  const std::string_view tail(last, wanted);
  if (tail.empty() || tail.ends_with("\r\n")) return "";
  if (tail.ends_with('\r')) return "\n";
  return "\r\n";
}

// Writes `bytes` at `text_end` of the open file of `size` bytes with one write and cuts the file
// after them; a write that fails or takes only part of them puts back what was there. Returns an
// error code.
int WriteTextEnd(int fd, off_t text_end, off_t size, std::string_view bytes) {
  std::string overwritten(
      static_cast<std::size_t>(std::min<off_t>(size - text_end, static_cast<off_t>(bytes.size()))),
      '\0');
  if (!overwritten.empty() && pread(fd, overwritten.data(), overwritten.size(), text_end) !=
                                  static_cast<ssize_t>(overwritten.size())) {
    return kDiskReadError;
  }
  ssize_t written;
  do {
    written = pwrite(fd, bytes.data(), bytes.size(), text_end);
  } while (written < 0 && errno == EINTR);
  if (written != static_cast<ssize_t>(bytes.size())) {
    if (written > 0 && !overwritten.empty()) {
      (void)pwrite(fd, overwritten.data(), overwritten.size(), text_end);
    }
    (void)ftruncate(fd, size);
    return kDiskWriteError;
  }
  const off_t end = text_end + static_cast<off_t>(bytes.size());
  if (end < size && ftruncate(fd, end) != 0) return kDiskWriteError;
  return 0;
}

// Opens the file `name` names as OpenPlain does; a name that names nothing gives its code.
int OpenNamed(std::string_view name, int flags, int open_fallback, int& fd) {
  fd = -1;
  auto found = FindEntry(name);
  if (!found) return CleanFileName(name) ? kFileNotFound : kPathNotFound;
  return OpenPlain(*found, flags, open_fallback, fd);
}

}  // namespace

std::optional<std::string> CleanFileName(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127 || c == '/' || c == '\\' || c == ':') return std::nullopt;
  }
  return std::string(name);
}

std::optional<std::string> FindEntry(std::string_view name) {
  auto clean = CleanFileName(name);
  if (!clean) return std::nullopt;
  struct stat info;
  if (lstat(clean->c_str(), &info) == 0) return clean;
  DIR* dir = opendir(".");
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(dir)) {
    std::string_view entry_name = entry->d_name;
    if (!SameIgnoringCase(entry_name, *clean)) continue;
    if (!best || entry_name < *best) best = std::string(entry_name);
  }
  closedir(dir);
  return best;
}

std::optional<std::string> NameForWriting(std::string_view name) {
  auto clean = CleanFileName(name);
  if (!clean) return std::nullopt;
  if (auto found = FindEntry(*clean)) return found;
  return clean;
}

bool EntryExists(std::string_view name) {
  return FindEntry(name).has_value();
}

bool CanOpenForUpdate(std::string_view name) {
  int fd;
  if (OpenNamed(name, O_RDWR, kAccessDenied, fd) != 0) return false;
  close(fd);
  return true;
}

bool IsPlainFile(std::string_view name, std::uint64_t bound) {
  auto found = FindEntry(name);
  struct stat info;
  return found && lstat(found->c_str(), &info) == 0 && IsPlain(info) &&
         static_cast<std::uint64_t>(info.st_size) <= bound;
}

std::string FileRefusal(std::string_view name, std::uint64_t bound) {
  auto found = FindEntry(name);
  struct stat info;
  if (!found || lstat(found->c_str(), &info) != 0) return "";
  if (!IsPlain(info)) return *found + ": " + KindOf(info) + ", not a plain file";
  if (static_cast<std::uint64_t>(info.st_size) > bound) {
    return *found + ": too large (" + std::to_string(info.st_size) + " bytes)";
  }
  return "";
}

int TestReadable(std::string_view name) {
  int fd;
  const int code = OpenNamed(name, O_RDONLY, kFileNotFound, fd);
  if (code == 0) close(fd);
  return code;
}

int OpenForReading(std::string_view name) {
  int fd;
  return OpenNamed(name, O_RDONLY, kFileNotFound, fd) == 0 ? fd : -1;
}

int RemoveFile(std::string_view name) {
  auto found = FindEntry(name);
  if (!found) return CleanFileName(name) ? kFileNotFound : kPathNotFound;
  return unlink(found->c_str()) == 0 ? 0 : ErrorCodeOf(errno, kAccessDenied);
}

int CreateEmpty(std::string_view name) {
  auto target = NameForWriting(name);
  if (!target) return kPathNotFound;
  int fd;
  const int code = OpenPlain(*target, O_WRONLY | O_CREAT | O_TRUNC, kAccessDenied, fd);
  if (code != 0) return code;
  return close(fd) == 0 ? 0 : kDiskWriteError;
}

int AppendTextLine(std::string_view name, std::string_view line, std::uint64_t bound) {
  int fd;
  const int code = OpenNamed(name, O_RDWR, kAccessDenied, fd);
  if (code != 0) return code;
  int result = 0;
  struct stat info;
  if (fstat(fd, &info) != 0) {
    result = kDiskReadError;
  } else {
    const off_t size = info.st_size;
    const bool readable = static_cast<std::uint64_t>(size) <= bound;
    const off_t text_end = readable ? TextEnd(fd, size) : size;
    const std::optional<std::string_view> line_end = text_end < 0 ? std::nullopt
                                                     : readable   ? LastLineEnd(fd, text_end)
                                                                  : "";
    if (!line_end) {
      result = kDiskReadError;
    } else {
      std::string bytes(*line_end);
      bytes += line;
      bytes += "\r\n";
      result = WriteTextEnd(fd, text_end, size, bytes);
    }
  }
  if (close(fd) != 0 && result == 0) result = kDiskWriteError;
  return result;
}

TextReader::~TextReader() {
  Close();
}

int TextReader::Open(std::string_view name, std::uint64_t bound) {
  Close();
  int fd;
  const int code = OpenNamed(name, O_RDONLY, kFileNotFound, fd);
  if (code != 0) return code;
  struct stat info;
  if (fstat(fd, &info) != 0 || static_cast<std::uint64_t>(info.st_size) > bound) {
    close(fd);
    return kDiskReadError;
  }
  fd_ = fd;
  position_ = filled_ = 0;
  unread_ = bound;
  physical_end_ = false;
  return 0;
}

void TextReader::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

int TextReader::Peek() {
  if (position_ < filled_) return static_cast<unsigned char>(buffer_[position_]);
  if (physical_end_ || fd_ < 0) return -1;
  // A file that grew past its bound since it was opened ends at the bound.
  const std::size_t wanted =
      static_cast<std::size_t>(std::min<std::uint64_t>(sizeof buffer_, unread_));
  ssize_t got = 0;
  do {
    CheckStopRequests();
    if (wanted > 0) got = read(fd_, buffer_, wanted);
  } while (got < 0 && errno == EINTR);
  if (got < 0) RunTimeError(kDiskReadError, kPlaceTextRead);
  position_ = 0;
  filled_ = static_cast<std::size_t>(got);
  unread_ -= filled_;
  if (got == 0) {
    physical_end_ = true;
    return -1;
  }
  return static_cast<unsigned char>(buffer_[0]);
}

bool TextReader::AtEnd() {
  const int next = Peek();
  return next < 0 || next == kEndOfTextMark;
}

std::string TextReader::ReadLine(std::size_t capacity) {
  std::string line;
  for (;;) {
    const int next = Peek();
    if (next < 0 || next == kEndOfTextMark) break;
    Advance();
    if (next == '\r') {
      if (Peek() == '\n') Advance();
      break;
    }
    if (line.size() < capacity) line.push_back(static_cast<char>(next));
  }
  return line;
}

}  // namespace platform

namespace platform {

std::string CurrentFolder() {
  char path[4096];
  return getcwd(path, sizeof path) != nullptr ? std::string(path) : std::string(".");
}

}  // namespace platform
