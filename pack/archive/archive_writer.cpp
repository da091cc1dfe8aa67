// Writes an archive of members, built whole in memory (catalogues are small), each member packed on
// a thread of its own, and written with one rename into place.
#include "pack/archive/archive_writer.h"

#include <limits>

#include "catalogue/format.h"
#include "pack/archive/header_writer.h"
#include "pack/encode/lh5_encoder.h"
#include "pack/jobs/side_by_side.h"
#include "platform/base/crc16.h"
#include "platform/base/text.h"
#include "platform/files/folder_lock.h"
#include "platform/files/whole_files.h"

namespace pack::archive {
namespace {

constexpr char kEndOfArchive = 0;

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

// The catalogue program reads the archive of its folder while it runs: an archive of its name
// is replaced only while no catalogue program works there, and none starts until it is in place.
// Returns "" when the folder is free (`lock` then holds it), otherwise the error.
std::string LockArchiveFolder(const std::filesystem::path& target, platform::FolderLock& lock) {
  if (!platform::SameIgnoringCase(target.filename().string(), catalogue::kArchiveFile)) return "";
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  const std::string held = lock.Take(folder);
  if (held.empty()) return "";
  return "cannot replace " + target.string() + ": " + folder + " " + held;
}

// Writes `bytes` to a new file beside `target`, then renames it over `target`, once no catalogue
// program works in its folder.
std::string ReplaceFile(const std::filesystem::path& target, const std::string& bytes) {
  platform::FolderLock lock;
  const std::string locked = LockArchiveFolder(target, lock);
  if (!locked.empty()) return locked;
  return platform::ReplaceWholeFile(target.string(), bytes);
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
