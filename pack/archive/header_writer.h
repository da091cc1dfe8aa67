// Level-2 member headers of the archive format: the fixed part (method, sizes, Unix time stamp,
// data CRC, OS id 'U'), then a header-CRC extension and a file-name extension.
#pragma once

#include <cstdint>
#include <string>

namespace pack::archive {

struct MemberHeader {
  std::string name;    // stored as given
  std::string method;  // "-lh0-" or "-lh5-"
  std::uint32_t packed_size = 0;
  std::uint32_t original_size = 0;
  std::uint32_t modified = 0;  // seconds since 1970, UTC
  std::uint16_t data_crc = 0;
};

// The header bytes that precede the member's packed data.
std::string Level2Header(const MemberHeader& member);

}  // namespace pack::archive
