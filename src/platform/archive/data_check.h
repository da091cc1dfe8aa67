// A member's decoded bytes checked against its header as they come: their length and their
// CRC-16 must both be what the header records.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/archive/archive_reader.h"
#include "platform/base/crc16.h"

namespace platform {

class DataCheck {
 public:
  DataCheck(std::uint64_t length, std::uint16_t crc)
      : expected_length_(length), expected_crc_(crc) {}

  void Add(std::string_view piece) {
    length_ += piece.size();
    crc_ = Crc16(piece, crc_);
  }
  // A damaged stream may decode to more than the header says: decoding stops once it has.
  bool Overrun() const { return length_ > expected_length_; }
  MemberData Result() const {
    if (length_ != expected_length_) return MemberData::kWrongLength;
    return crc_ == expected_crc_ ? MemberData::kRead : MemberData::kBadChecksum;
  }

 private:
  std::uint64_t expected_length_;
  std::uint16_t expected_crc_;
  std::uint64_t length_ = 0;
  std::uint16_t crc_ = 0;
};

}  // namespace platform
