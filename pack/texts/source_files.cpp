// Files named on the packer's command line.
#include "pack/texts/source_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/base/text.h"

namespace pack::texts {
namespace {

std::uint32_t Seconds(const struct stat& info) {
  if (info.st_mtime < 0) return 0;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(
      static_cast<std::uint64_t>(info.st_mtime), std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

bool NeverPacked(std::string_view name) {
  const auto ends_with = [name](std::string_view end) {
    return name.size() >= end.size() &&
           platform::SameIgnoringCase(name.substr(name.size() - end.size()), end);
  };
  return name.starts_with('.') || name.ends_with('~') || ends_with(".swp") || ends_with(".bak");
}

bool PackableNamesIn(const std::string& folder, std::vector<std::string>& names,
                     std::string& error) {
  DIR* directory = opendir(folder.c_str());
  if (directory == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  errno = 0;
  while (const dirent* entry = readdir(directory)) {
    if (!NeverPacked(entry->d_name)) names.emplace_back(entry->d_name);
    errno = 0;
  }
  if (errno != 0) error = std::strerror(errno);
  closedir(directory);
  std::sort(names.begin(), names.end());
  return error.empty();
}

SourceFile ReadSourceFile(const std::string& path, std::uint64_t most) {
  SourceFile file;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    file.error = std::string("cannot be read: ") + std::strerror(errno);
    return file;
  }
  struct stat info;
  if (fstat(fd, &info) != 0) {
    file.error = std::string("cannot be read: ") + std::strerror(errno);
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
    std::size_t got = 0;
    for (;;) {
      if (got == file.bytes.size()) file.bytes.resize(2 * got);
      const ssize_t read_now = read(fd, file.bytes.data() + got, file.bytes.size() - got);
      if (read_now < 0 && errno == EINTR) continue;
      if (read_now < 0) {
        file.error = std::string("cannot be read: ") + std::strerror(errno);
        break;
      }
      if (read_now == 0) break;
      got += static_cast<std::size_t>(read_now);
      if (got > most) break;
    }
    file.bytes.resize(got);
    file.size = got;
    file.too_large = got > most;
    if (file.too_large || !file.error.empty()) file.bytes.clear();
  }
  close(fd);
  return file;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace pack::texts
