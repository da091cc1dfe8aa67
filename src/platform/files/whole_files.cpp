// Files at any path, read and written whole.
#include "platform/files/whole_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/files/removed_on_signal.h"
#include "platform/files/write_all.h"

namespace platform {
namespace {

// Temporary names tried before giving up (another run may hold a few).
constexpr int kTemporaryAttempts = 100;

// Reads errno, so it must come before any other call that could change it.
std::string ErrorText() {
  return std::strerror(errno);
}

std::uint32_t Seconds(const struct stat& info) {
  // The time is clamped to 32 bits, not wrapped: one before 1970 becomes 0, one past the range
  // becomes the largest value.
  if (info.st_mtime < 0) return 0;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(
      static_cast<std::uint64_t>(info.st_mtime), std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

bool FolderNames(const std::string& folder, std::vector<std::string>& names, std::string& error) {
  DIR* directory = opendir(folder.c_str());
  if (directory == nullptr) {
    error = ErrorText();
    return false;
  }
  // readdir returns null both at the end and on failure, and only errno tells them apart. It is
  // cleared before each call, since storing a name may change it.
  errno = 0;
  while (const dirent* entry = readdir(directory)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
    errno = 0;
  }
  if (errno != 0) error = ErrorText();
  closedir(directory);
  // `error` must come in empty, as the result is judged by it. On a failure midway `names` keeps
  // what was added so far.
  return error.empty();
}

WholeFile ReadWholeFile(const std::string& path, std::uint64_t most) {
  WholeFile file;
  // O_NONBLOCK keeps the open from waiting for a named pipe's writer. The kind is then checked on
  // the descriptor, so what was checked is what gets read.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    file.error = "cannot be read: " + ErrorText();
    return file;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    file.error = "cannot be read: " + ErrorText();
  } else if (S_ISDIR(info.st_mode)) {
    file.folder = true;
    file.error = "a folder, not a file";
  } else if (!S_ISREG(info.st_mode)) {
    file.error = "not a regular file";
  } else {
    file.size = static_cast<std::uint64_t>(info.st_size);
    file.modified = Seconds(info);
    file.too_large = file.size > most;
  }
  if (file.error.empty() && !file.too_large) {
    // The size read is a hint: a file that grows meanwhile is read to its end, up to the bound.
    file.bytes.resize(static_cast<std::size_t>(file.size) + 1);
    // The buffer has one byte more than the size: a file of 10 bytes fills 10 of 11, and the next
    // read finds the end without growing it. The extra byte also keeps an empty file's buffer from
    // being 0 long, which doubling could not enlarge.
    std::size_t got = 0;
    for (;;) {
      if (got == file.bytes.size()) file.bytes.resize(2 * got);
      const ssize_t read_now = read(fd, file.bytes.data() + got, file.bytes.size() - got);
      if (read_now < 0 && errno == EINTR) continue;
      if (read_now < 0) {
        file.error = "cannot be read: " + ErrorText();
        break;
      }
      if (read_now == 0) break;
      got += static_cast<std::size_t>(read_now);
      // One byte past the bound is enough to know that the file is too large.
      if (got > most) break;
    }
    file.bytes.resize(got);
    // The count read replaces the earlier size; for a file that outgrew the bound it is only where
    // reading stopped.
    file.size = got;
    file.too_large = got > most;
    if (file.too_large || !file.error.empty()) file.bytes.clear();
  }
  close(fd);
  return file;
}

std::string WriteNewFile(const std::string& path, std::string_view bytes) {
  // O_EXCL refuses an existing entry, so the unlink below removes only a file made here.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot be created: " + ErrorText();
  std::string error;
  if (!WriteAll(fd, bytes)) error = "cannot be written: " + ErrorText();
  // Some file systems report a failed write only at close. An earlier error is kept, being the
  // first cause.
  if (close(fd) != 0 && error.empty()) error = "cannot be written: " + ErrorText();
  if (!error.empty()) unlink(path.c_str());
  return error;
}

std::string RemoveEntry(const std::string& path) {
  return unlink(path.c_str()) == 0 ? "" : ErrorText();
}

std::string ReplaceWholeFile(const std::string& target, std::string_view bytes) {
  std::string temporary;
  std::optional<RemovedOnSignal> removed_on_signal;
  int fd = -1;
  for (int attempt = 0; attempt < kTemporaryAttempts && fd < 0; ++attempt) {
    temporary = target + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    // emplace destroys the object of the previous attempt before it makes the next, as only one
    // may live at a time.
    removed_on_signal.emplace(temporary);
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Only a name already taken is worth another attempt; any other failure would meet the next
    // name too.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return "cannot create " + temporary + ": " + ErrorText();
  std::string error;
  if (!WriteAll(fd, bytes)) error = "cannot write " + temporary + ": " + ErrorText();
  if (close(fd) != 0 && error.empty()) error = "cannot write " + temporary + ": " + ErrorText();
  // The temporary file lies beside the target, so the rename stays within one folder and swaps the
  // target in one step: a reader finds the old content or the new, not a part.
  if (error.empty() && std::rename(temporary.c_str(), target.c_str()) != 0) {
    error = "cannot rename " + temporary + " to " + target + ": " + ErrorText();
  }
  if (!error.empty()) unlink(temporary.c_str());
  return error;
}

}  // namespace platform
