// Files of the current directory, matched without regard to ASCII case.
#include "platform/files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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
  auto found = FindEntry(name);
  if (!found) return false;
  const int fd = open(found->c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  const bool plain = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  close(fd);
  return plain;
}

int RemoveFile(std::string_view name) {
  auto found = FindEntry(name);
  if (!found) return CleanFileName(name) ? kFileNotFound : kPathNotFound;
  return unlink(found->c_str()) == 0 ? 0 : ErrorCodeOf(errno, kAccessDenied);
}

int CreateEmpty(std::string_view name) {
  auto target = NameForWriting(name);
  if (!target) return kPathNotFound;
  const int fd = open(target->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return ErrorCodeOf(errno, kAccessDenied);
  return close(fd) == 0 ? 0 : kDiskWriteError;
}

int AppendBytes(std::string_view name, std::string_view bytes) {
  auto found = FindEntry(name);
  if (!found) return CleanFileName(name) ? kFileNotFound : kPathNotFound;
  const int fd = open(found->c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return ErrorCodeOf(errno, kAccessDenied);
  const ssize_t written = write(fd, bytes.data(), bytes.size());
  int result = 0;
  if (written != static_cast<ssize_t>(bytes.size())) {
    // A short write would leave part of the line: cut the file back to where it was.
    if (written > 0) {
      struct stat info;
      if (fstat(fd, &info) == 0) (void)ftruncate(fd, info.st_size - written);
    }
    result = kDiskWriteError;
  }
  if (close(fd) != 0 && result == 0) result = kDiskWriteError;
  return result;
}

TextReader::~TextReader() {
  Close();
}

int TextReader::Open(std::string_view name) {
  Close();
  auto found = FindEntry(name);
  if (!found) return CleanFileName(name) ? kFileNotFound : kPathNotFound;
  const int fd = open(found->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return ErrorCodeOf(errno, kFileNotFound);
  struct stat info;
  if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    close(fd);
    return kAccessDenied;
  }
  fd_ = fd;
  position_ = filled_ = 0;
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
  ssize_t got;
  do {
    got = read(fd_, buffer_, sizeof buffer_);
  } while (got < 0 && errno == EINTR);
  if (got < 0) RunTimeError(kDiskReadError, kPlaceTextRead);
  position_ = 0;
  filled_ = static_cast<std::size_t>(got);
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
