// Writes an archive of members, built whole in memory (catalogues are small), each member packed on
// a thread of its own, and written with one rename into place.
#include "pack/archive/archive_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

#include "catalogue/format.h"
#include "pack/archive/header_writer.h"
#include "pack/archive/removed_on_signal.h"
#include "pack/encode/lh5_encoder.h"
#include "pack/jobs/side_by_side.h"
#include "pack/texts/source_files.h"
#include "platform/base/crc16.h"
#include "platform/base/text.h"
#include "platform/files/folder_lock.h"

namespace pack::archive {
namespace {

constexpr char kEndOfArchive = 0;
// Temporary names tried before giving up (another run may hold a few).
constexpr int kTemporaryAttempts = 100;

// One member as the archive holds it: its header and its data, packed or stored.
struct Encoded {
  std::string bytes;
  PackedMember row;
};

Encoded EncodeMember(const Member& member) {
  std::string compressed = encode::EncodeLh5(member.bytes);
  const bool stored = compressed.size() >= member.bytes.size();
  const std::string& body = stored ? member.bytes : compressed;

  MemberHeader header;
  header.name = member.name;
  header.method = stored ? "-lh0-" : "-lh5-";
  header.packed_size = static_cast<std::uint32_t>(body.size());
  header.original_size = static_cast<std::uint32_t>(member.bytes.size());
  header.modified = member.modified;
  header.data_crc = platform::Crc16(member.bytes);
  return {Level2Header(header) + body,
          {header.name, header.method, member.bytes.size(), body.size()}};
}

std::string ErrorText() {
  return std::strerror(errno);
}

// The catalogue program reads the archive of its folder while it runs: an archive of its name
// is replaced only while no catalogue program works there, and none starts until it is in place.
// Returns "" when the folder is free (`lock` then holds it), otherwise the error.
std::string LockArchiveFolder(const std::filesystem::path& target, platform::FolderLock& lock) {
  if (!platform::SameIgnoringCase(target.filename().string(), catalogue::kArchiveFile)) return "";
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  const std::string holder = lock.Take(folder);
  if (holder.empty()) return "";
  return "cannot replace " + target.string() + ": " + folder + " is in use by " + holder;
}

// Writes `bytes` to a new file beside `target`, then renames it over `target`. Ctrl+C or an end
// signal on the way removes the new file.
std::string ReplaceFile(const std::filesystem::path& target, const std::string& bytes) {
  platform::FolderLock lock;
  const std::string locked = LockArchiveFolder(target, lock);
  if (!locked.empty()) return locked;
  std::string temporary;
  std::optional<RemovedOnSignal> removed_on_signal;
  int fd = -1;
  for (int attempt = 0; attempt < kTemporaryAttempts && fd < 0; ++attempt) {
    temporary =
        target.string() + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
    removed_on_signal.emplace(temporary);
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return "cannot create " + temporary + ": " + ErrorText();
  std::string error;
  if (!texts::WriteAll(fd, bytes)) error = "cannot write " + temporary + ": " + ErrorText();
  if (close(fd) != 0 && error.empty()) error = "cannot write " + temporary + ": " + ErrorText();
  if (error.empty() && std::rename(temporary.c_str(), target.c_str()) != 0) {
    error = "cannot rename " + temporary + " to " + target.string() + ": " + ErrorText();
  }
  if (!error.empty()) unlink(temporary.c_str());
  return error;
}

}  // namespace

PackResult WriteArchive(const std::filesystem::path& archive, const std::vector<Member>& members) {
  PackResult result;
  for (const Member& member : members) {
    if (member.bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
      result.error = member.name + ": too large for the archive";
      return result;
    }
  }
  // Members are packed independently of each other, so side by side.
  std::vector<Encoded> encoded(members.size());
  jobs::RunSideBySide(members.size(),
                      [&](std::size_t i) { encoded[i] = EncodeMember(members[i]); });
  std::string bytes;
  for (Encoded& member : encoded) {
    bytes += member.bytes;
    result.members.push_back(std::move(member.row));
  }
  bytes.push_back(kEndOfArchive);
  result.error = ReplaceFile(archive, bytes);
  return result;
}

}  // namespace pack::archive
