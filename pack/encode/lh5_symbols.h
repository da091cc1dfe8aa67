// The lh5 format's alphabets: a literal-and-length symbol for each byte and each match length,
// and a distance symbol for the bit length of (distance - 1), followed by the bits below its top
// bit.
#pragma once

#include <bit>

#include "pack/encode/lzss.h"

namespace pack::encode {

inline constexpr int kLiteralAlphabet = 256 + kMaxMatch - kMinMatch + 1;  // literals, then lengths
inline constexpr int kDistanceAlphabet = 14;  // bit lengths 0..13 of (distance - 1)

inline int LiteralSymbol(const Token& token) {
  return token.length == 0 ? token.literal : 256 + token.length - kMinMatch;
}

inline int DistanceSymbol(int distance) {
  return std::bit_width(static_cast<unsigned>(distance - 1));
}

// The bits after a distance symbol: those below the top bit of (distance - 1), which the symbol
// implies.
inline int DistanceExtraBits(int symbol) {
  return symbol > 1 ? symbol - 1 : 0;
}

}  // namespace pack::encode
