// The cheapest parse of the LZSS stage: the tokens of lzss.h chosen by the bits they cost. A
// first, lazy parse gives the symbol frequencies from which the lh5 code lengths, and so the cost
// of each literal, length and distance, are estimated; then the cheapest path through the data,
// over every match the finder offers at every position, is found by dynamic programming.
#pragma once

#include <string_view>
#include <vector>

#include "pack/encode/lzss.h"

namespace pack::encode {

std::vector<Token> CheapestTokens(std::string_view data);

}  // namespace pack::encode
