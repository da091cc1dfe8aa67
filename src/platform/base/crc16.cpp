// The archive format's CRC-16, one table lookup per byte.
#include "platform/base/crc16.h"

#include <array>

namespace platform {
namespace {

// Computes the CRC with a table built at compile time, whose entries each hold eight shift steps
// for one byte value; Crc16 takes the earlier result back in, so data can come in pieces.
constexpr std::array<std::uint16_t, 256> kTable = [] {
  std::array<std::uint16_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    unsigned crc = byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xA001 : crc >> 1;
    table[byte] = static_cast<std::uint16_t>(crc);
  }
  return table;
}();

}  // namespace

std::uint16_t Crc16(std::string_view bytes, std::uint16_t crc) {
  for (char c : bytes) {
    // From 0, the byte 1 picks entry 1 and gives 0xC0C1.
    crc = static_cast<std::uint16_t>(kTable[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^
                                     (crc >> 8));
  }
  return crc;
}

}  // namespace platform
