// Writes an archive of members: one level-2 member each, packed with lh5 unless that does not make
// it smaller (then stored as -lh0-). The archive is written to a temporary file beside its target
// and renamed over it at the end, so that a failed run leaves the target as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pack::archive {

struct Member {
  std::string name;
  std::string bytes;
  std::uint32_t modified = 0;  // seconds since 1970, UTC
};

struct PackedMember {
  std::string name;
  std::string method;
  std::uint64_t size = 0;
  std::uint64_t packed = 0;
};

struct PackResult {
  std::vector<PackedMember> members;
  std::string error;  // empty on success
};

PackResult WriteArchive(const std::filesystem::path& archive, const std::vector<Member>& members);

}  // namespace pack::archive
