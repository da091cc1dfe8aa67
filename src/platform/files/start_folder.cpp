// The folder the program works in.
#include "platform/files/start_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

PathKind KindOfPath(const std::string& path) {
  struct stat info;
  // An empty path, a link that leads nowhere and a failed lookup for whatever reason all count as
  // missing.
  if (path.empty() || stat(path.c_str(), &info) != 0) return PathKind::kMissing;
  if (S_ISDIR(info.st_mode)) return PathKind::kFolder;
  if (S_ISREG(info.st_mode)) return PathKind::kFile;
  return PathKind::kOther;
}

std::string FolderOfPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // For "/a" the part before the slash is empty, so the root is named outright.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string LastPartOfPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  // A path that ends in a slash has an empty last part: "a/b/" gives "", and its folder part is
  // "a/b".
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ChangeFolder(const std::string& folder) {
  if (chdir(folder.c_str()) == 0) return "";
  return std::strerror(errno);
}

}  // namespace platform
