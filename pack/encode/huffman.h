// Huffman codes as the lh5 format stores them: code lengths of at most a given number of bits
// built from symbol frequencies, and the canonical code values those lengths stand for (shorter
// codes first, equal lengths in symbol order).
#pragma once

#include <cstdint>
#include <vector>

namespace pack::encode {

// Code lengths for `frequencies`; a symbol of frequency 0 gets length 0. With fewer than two
// symbols in use every length is 0 (such a table is stored as its one symbol instead).
std::vector<std::uint8_t> CodeLengths(const std::vector<std::uint32_t>& frequencies,
                                      int max_length);

// The canonical code value of each symbol with a nonzero length.
std::vector<std::uint16_t> CanonicalCodes(const std::vector<std::uint8_t>& lengths);

}  // namespace pack::encode
