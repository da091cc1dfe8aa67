// The archive format's CRC-16 (polynomial 0xA001 reflected, initial value 0), as recorded for each
// member's data and for each level-2 header.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// The CRC of `bytes`, continuing from `crc` (0 to start).
std::uint16_t Crc16(std::string_view bytes, std::uint16_t crc = 0);

}  // namespace platform
