// The in-process archiver: finds the member by its stored file name without regard to case,
// decodes it into a temporary file of the current directory while verifying its length and
// checksum, and renames that over the target only when all is well, so that a failure never
// leaves a file of the target's name behind (nor changes one that was there).
#include "platform/archive/archiver.h"

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/archive/archive_names.h"
#include "platform/archive/archive_reader.h"
#include "platform/base/text.h"
#include "platform/files/files.h"
#include "platform/files/write_all.h"

namespace platform {
namespace {

// A member header's method as the one line of a failure shows it: its control codes as "?", so
// that a header cannot break the line.
std::string ShownMethod(std::string_view method) {
  std::string shown(method);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  }
  return shown;
}

// Temporary names tried before giving up (another process may hold a few).
constexpr int kTemporaryAttempts = 100;

// Temporary files are named ".catalog-extract-PROCESS-ATTEMPT".
constexpr std::string_view kTemporaryPrefix = ".catalog-extract-";

// The process of a temporary file's name, or 0 for a name of another form.
pid_t TemporaryProcess(std::string_view name) {
  if (!name.starts_with(kTemporaryPrefix)) return 0;
  const char* const end = name.data() + name.size();
  const char* const start = name.data() + kTemporaryPrefix.size();
  pid_t process = 0;
  const auto [dash, process_error] = std::from_chars(start, end, process);
  if (process_error != std::errc() || dash == end || *dash != '-') return 0;
  unsigned attempt = 0;
  const auto [after, attempt_error] = std::from_chars(dash + 1, end, attempt);
  return attempt_error == std::errc() && after == end ? process : 0;
}

// Creates a new file in the current directory whose name no catalogue file can have (they are
// 8.3 names; this one starts with a point and is longer). Returns its descriptor, or -1.
int CreateTemporary(std::string& name) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    name = std::string(kTemporaryPrefix) + std::to_string(getpid()) + "-" + std::to_string(attempt);
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The line for a member that could not be written, with the system's reason.
std::string CannotWrite(const std::string& member, int error_number) {
  return member + ": cannot write (" + std::strerror(error_number) + ")";
}

// Opens the archive as the program opens its working files: a link is not followed, a named pipe
// not waited for, and anything but a plain file is refused with the line that says what it is.
bool OpenArchive(ArchiveReader& reader, const std::string& archive, std::string& refusal) {
  if (reader.Open(OpenForReading(archive))) return true;
  refusal = FileRefusal(archive);
  if (refusal.empty()) refusal = archive + ": cannot read the archive";
  return false;
}

std::string Extract(const std::string& archive, const std::string& member) {
  ArchiveReader reader;
  std::string refusal;
  if (!OpenArchive(reader, archive, refusal)) return refusal;
  while (reader.NextFile()) {
    if (!SameIgnoringCase(reader.FileName(), member)) continue;
    // The member replaces whatever entry has its name (a link is replaced, not followed), except a
    // directory, which the rename refuses.
    const std::optional<std::string> target = NameForWriting(member);
    std::string temporary;
    const int fd = target ? CreateTemporary(temporary) : -1;
    if (fd < 0) return CannotWrite(member, errno);
    int write_error = 0;
    const MemberData result = reader.ReadData([fd, &write_error](std::string_view piece) {
      if (write_error == 0 && !WriteAll(fd, piece)) write_error = errno;
    });
    if (close(fd) != 0 && write_error == 0) write_error = errno;
    if (result == MemberData::kRead && write_error == 0) {
      if (std::rename(temporary.c_str(), target->c_str()) == 0) return "";
      write_error = errno;
    }
    unlink(temporary.c_str());
    switch (result) {
      case MemberData::kWrongLength:
        return member + ": damaged archive (length)";
      case MemberData::kBadChecksum:
        return member + ": damaged archive (checksum)";
      case MemberData::kUnsupportedMethod:
        return member + ": unsupported packing method " + ShownMethod(reader.Method());
      case MemberData::kTooLarge:
        return member + ": too large (" + std::to_string(reader.OriginalSize()) + " bytes)";
      case MemberData::kRead:
        return CannotWrite(member, write_error);
    }
  }
  return member + ": not in the archive";
}

}  // namespace

std::string RunArchiver(std::string_view tail) {
  const std::vector<std::string_view> words = Words(tail);
  if (words.empty()) return "no command";
  if (!SameIgnoringCase(words[0], "e")) return std::string(words[0]) + ": unknown command";
  if (words.size() < 2) return "no archive named";
  const std::string archive_word(words[1]);
  // One member at a time: a name with a blank inside is not a file name here.
  const std::optional<std::string> member =
      words.size() == 3 ? SafeMemberName(words[2]) : std::nullopt;
  if (!member) return "bad file name";
  const std::optional<std::string> archive = FindEntry(archive_word);
  if (!archive) return archive_word + ": archive not found";
  std::string message = Extract(*archive, *member);
  // The decoder's tables (about 35 KB) are free again: their pages go back to the system, so
  // that they and the text read next are not resident at the same time.
  malloc_trim(0);
  return message;
}

std::string ArchiveRefusal(std::string_view archive) {
  const std::optional<std::string> name = FindEntry(archive);
  if (!name) return std::string(archive) + ": not found";
  const std::string refusal = FileRefusal(*name);
  if (!refusal.empty()) return refusal;
  const int fd = OpenForReading(*name);
  if (fd < 0) return *name + ": cannot open (" + std::strerror(errno) + ")";
  ArchiveReader reader;
  if (!reader.Open(fd) || !reader.NextFile()) return *name + ": not an LHA archive";
  return "";
}

std::string FolderWriteRefusal() {
  std::string temporary;
  const int fd = CreateTemporary(temporary);
  if (fd < 0) return std::strerror(errno);
  int error = WriteAll(fd, ".") ? 0 : errno;
  if (close(fd) != 0 && error == 0) error = errno;
  unlink(temporary.c_str());
  return error == 0 ? "" : std::strerror(error);
}

void RemoveStaleExtractions() {
  DIR* dir = opendir(".");
  if (dir == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = readdir(dir)) {
    const pid_t process = TemporaryProcess(entry->d_name);
    if (process <= 0) continue;
    if (process == getpid() || (kill(process, 0) != 0 && errno == ESRCH)) {
      stale.emplace_back(entry->d_name);
    }
  }
  closedir(dir);
  for (const std::string& name : stale) unlink(name.c_str());
}

}  // namespace platform
