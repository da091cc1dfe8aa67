// Compresses bytes in the lh5 format (method "-lh5-"): the LZSS tokens of the cheapest parse
// (optimal_parse.h) in blocks, each block Huffman-coded with static tables built from its own
// symbol frequencies and stored at its start. Empty input gives empty output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pack/encode/lzss.h"

namespace pack::encode {

std::string EncodeLh5(std::string_view data);

// The lh5 data of the tokens of any parse.
std::string EncodeTokens(const std::vector<Token>& tokens);

}  // namespace pack::encode
