// The LZSS stage of the lh5 format: the input as a sequence of literals and back-references of 3
// to 256 bytes at distances of 1 to 8192 (the 8 KiB window). Matches are found with hash chains of
// bounded length, and a match is put off by one byte when the next position starts a longer one.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pack {

inline constexpr int kMinMatch = 3;
inline constexpr int kMaxMatch = 256;
inline constexpr int kWindowSize = 8192;

// A literal byte (length 0) or a copy of `length` bytes starting `distance` bytes back.
struct Token {
  std::uint16_t length = 0;
  std::uint16_t distance = 0;
  std::uint8_t literal = 0;
};

std::vector<Token> FindMatches(std::string_view data);

}  // namespace pack
