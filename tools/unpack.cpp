// Lists and unpacks archives.
#include "unpack.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "catalogue_source.h"
#include "member_text.h"
#include "platform/archive/archive_reader.h"
#include "platform/files/files.h"
#include "source_files.h"

namespace pack {
namespace {

// Writes `bytes` to a new file `path`; an existing one is left alone. Returns an error or "".
std::string WriteNewFile(const std::string& path, const std::string& bytes) {
  // O_EXCL with O_CREAT makes the check for an existing file and its creation one step, and it
  // also refuses a symbolic link at `path`.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    return errno == EEXIST ? "exists already; unpack into a new or empty folder"
                           : std::string("cannot be created: ") + std::strerror(errno);
  }
  std::string error;
  // The text of errno is taken before close, which may change it.
  if (!WriteAll(fd, bytes)) error = std::string("cannot be written: ") + std::strerror(errno);
  // Some write errors only show up at close, so its result counts too, but an earlier error keeps
  // its message.
  if (close(fd) != 0 && error.empty())
    error = std::string("cannot be written: ") + std::strerror(errno);
  // Removes the partial file. It was created by this call, so nothing older is lost, and a second
  // run won't stop at "exists already".
  if (!error.empty()) unlink(path.c_str());
  return error;
}

}  // namespace

// Adds to `members` without clearing it. False means the archive did not open, and `members` is
// then unchanged.
bool ListMembers(const std::string& archive, std::vector<ListedMember>& members) {
  platform::ArchiveReader reader;
  if (!reader.Open(archive)) return false;
  while (reader.NextFile()) {
    members.push_back({std::string(reader.FileName()), std::string(reader.Method()),
                       reader.OriginalSize(), reader.PackedSize()});
  }
  return true;
}

// Failing to open the archive or make the folder ends the run; a problem with one member is
// recorded and the loop moves on to the next.
UnpackResult UnpackArchive(const std::string& archive, const std::string& folder) {
  UnpackResult result;
  const auto error = [&result](const std::string& path, const std::string& text) {
    // Line and column 0 mark a finding about the file as a whole; true marks it as an error.
    result.findings.push_back({path, 0, 0, true, text});
  };
  platform::ArchiveReader reader;
  if (!reader.Open(archive)) {
    error(archive, "cannot open the archive");
    return result;
  }
  std::error_code failure;
  // A folder that is already there is no failure.
  std::filesystem::create_directories(folder, failure);
  if (failure) {
    error(folder, "cannot make the folder: " + failure.message());
    return result;
  }
  // Both "out" and "out/" give the prefix "out/".
  const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
  while (reader.NextFile()) {
    const std::string stored_name(reader.FileName());
    const std::optional<std::string> name = platform::CleanFileName(stored_name);
    // A name that cleaning would alter is refused, not unpacked under the altered name.
    if (!name || *name != stored_name) {
      error(MemberPath(archive, stored_name), "not a plain file name; not unpacked");
      continue;
    }
    std::string bytes;
    const platform::MemberData data = reader.ReadData(bytes);
    if (data != platform::MemberData::kRead) {
      error(MemberPath(archive, *name), MemberFailure(data, reader));
      continue;
    }
    const std::string path = prefix + *name;
    const AuthorText text = AuthorForm(bytes, IsScreenFile(*name));
    // What lands on disk is the converted text from AuthorForm, not the member's raw bytes.
    if (const std::string problem = WriteNewFile(path, text.utf8); !problem.empty()) {
      error(path, problem);
      continue;
    }
    // Reached only after a complete write, so skipped and failed members are not counted.
    ++result.written;
    if (text.differing_line > 0) {
      // Only a warning, hence false: the file stays on disk and is already counted in `written`.
      result.findings.push_back({path, text.differing_line, 1, false,
                                 "packing this file again gives another member: " + text.why});
    }
  }
  return result;
}

}  // namespace pack
