// Compresses bytes in the lh5 format (method "-lh5-"): the LZSS tokens of lzss.h in blocks, each
// block Huffman-coded with static tables built from its own symbol frequencies and stored at its
// start. Empty input gives empty output.
#pragma once

#include <string>
#include <string_view>

namespace pack {

std::string EncodeLh5(std::string_view data);

}  // namespace pack
