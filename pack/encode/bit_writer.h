// Collects a bit stream most significant bit first, as the lh5 format reads it; the last byte is
// filled up with zero bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pack::encode {

class BitWriter {
 public:
  // Appends the low `count` bits of `value` (count 0 to 16), the highest of them first.
  void Put(int count, std::uint32_t value);
  // The number of bits put so far.
  std::size_t BitCount() const {
    return bytes_.size() * 8 + static_cast<std::size_t>(pending_count_);
  }
  // The bytes written, the last one completed with zero bits. Call once, at the end.
  std::string Finish();

 private:
  std::string bytes_;
  std::uint32_t pending_ = 0;  // the low `pending_count_` bits are not yet in a byte
  int pending_count_ = 0;
};

}  // namespace pack::encode
