// Collects a bit stream most significant bit first, as the lh5 format reads it; the last byte is
// filled up with zero bits.
#pragma once

#include <cstdint>
#include <string>

namespace pack::encode {

class BitWriter {
 public:
  // Appends the low `count` bits of `value` (count 0 to 16), the highest of them first.
  void Put(int count, std::uint32_t value);
  // The bytes written, the last one completed with zero bits. Call once, at the end.
  std::string Finish();

 private:
  std::string bytes_;
  std::uint32_t pending_ = 0;  // the low `pending_count_` bits are not yet in a byte
  int pending_count_ = 0;
};

}  // namespace pack::encode
