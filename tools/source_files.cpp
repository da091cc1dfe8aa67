// Files named on the packer's command line.
#include "source_files.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

#include "platform/base/text.h"

namespace pack {

bool NeverPacked(std::string_view name) {
  const auto ends_with = [name](std::string_view end) {
    // The length test keeps the subtraction from wrapping round on names shorter than the ending.
    return name.size() >= end.size() &&
           platform::SameIgnoringCase(name.substr(name.size() - end.size()), end);
  };
  return name.starts_with('.') || name.ends_with('~') || ends_with(".swp") || ends_with(".bak");
}

std::vector<std::filesystem::path> PackableFilesIn(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With `error` passed, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error) && !NeverPacked(entry.path().filename().string())) {
      files.push_back(entry.path());
    }
  }
  // Directory order is unspecified, so sorting makes the result repeatable. It goes by character
  // code: "Zoo" comes before "apple".
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return a.filename().string() < b.filename().string();
  });
  return files;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  char chunk[1 << 16];
  // The last, short chunk makes read fail although it delivered bytes, hence the gcount test:
  // 70000 bytes arrive as 65536 and then 4464.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

// On false, errno holds the reason.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write of 0 bytes sets no errno, so one is supplied for the caller.
      if (written == 0) errno = EIO;
      return false;
    }
    // write may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace pack
