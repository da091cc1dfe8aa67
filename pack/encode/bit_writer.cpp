// Collects a bit stream most significant bit first.
#include "pack/encode/bit_writer.h"

#include <utility>

namespace pack::encode {

void BitWriter::Put(int count, std::uint32_t value) {
  // At most 7 bits wait between calls, so 16 more make 23, which fit the 32 of `pending_`.
  pending_ = (pending_ << count) | (value & ((1u << count) - 1));
  pending_count_ += count;
  while (pending_count_ >= 8) {
    pending_count_ -= 8;
    bytes_.push_back(static_cast<char>((pending_ >> pending_count_) & 0xFF));
  }
  pending_ &= (1u << pending_count_) - 1;
}

std::string BitWriter::Finish() {
  // With 3 bits pending, 5 zeros complete the byte; with none, nothing is added.
  if (pending_count_ > 0) Put(8 - pending_count_, 0);
  return std::move(bytes_);
}

}  // namespace pack::encode
