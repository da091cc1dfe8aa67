// Cost-weighed parsing by dynamic programming.
#include "pack/encode/optimal_parse.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

#include "pack/encode/huffman.h"
#include "pack/encode/lh5_symbols.h"

namespace pack::encode {
namespace {

// The first parse only estimates what symbols cost: short searches do.
constexpr int kEstimateChain = 32;
// The searches of the cheapest parse: longer ones find little more in catalogue texts.
constexpr int kSearchChain = 128;
// A match at least this long is taken as it is: the positions it covers are not searched.
constexpr int kLongEnough = 32;
constexpr int kMaxCodeLength = 16;

// The bits each symbol costs by the code lengths its frequencies give; a symbol not used costs a
// little more than the longest code.
std::vector<std::uint32_t> SymbolCosts(const std::vector<std::uint32_t>& frequencies) {
  const std::vector<std::uint8_t> lengths = CodeLengths(frequencies, kMaxCodeLength);
  const std::uint8_t longest = *std::max_element(lengths.begin(), lengths.end());
  std::vector<std::uint32_t> costs(lengths.size());
  for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
    costs[symbol] = lengths[symbol] > 0 ? lengths[symbol] : longest + 2u;
  }
  return costs;
}

struct Costs {
  std::vector<std::uint32_t> literal_and_length;  // by the literal-and-length symbol
  std::vector<std::uint32_t> distance;            // by distance, the extra bits included

  explicit Costs(const std::vector<Token>& tokens) {
    std::vector<std::uint32_t> literal_frequencies(kLiteralAlphabet, 0);
    std::vector<std::uint32_t> distance_frequencies(kDistanceAlphabet, 0);
    for (const Token& token : tokens) {
      ++literal_frequencies[LiteralSymbol(token)];
      if (token.length > 0) ++distance_frequencies[DistanceSymbol(token.distance)];
    }
    literal_and_length = SymbolCosts(literal_frequencies);
    const std::vector<std::uint32_t> symbol_costs = SymbolCosts(distance_frequencies);
    distance.resize(kWindowSize + 1);
    for (int d = 1; d <= kWindowSize; ++d) {
      const int symbol = DistanceSymbol(d);
      distance[d] = symbol_costs[symbol] + DistanceExtraBits(symbol);
    }
  }
};

}  // namespace

std::vector<Token> CheapestTokens(std::string_view data) {
  const Costs costs(FindMatches(data, kEstimateChain));
  const int size = static_cast<int>(data.size());
  constexpr std::uint32_t kUnreached = std::numeric_limits<std::uint32_t>::max();
  // Kept from text to text on each thread, so that their memory is allocated once.
  thread_local std::vector<std::uint32_t> cost_kept;
  thread_local std::vector<Token> arriving_kept;
  thread_local MatchFinder finder_kept;
  std::vector<std::uint32_t>& cost = cost_kept;
  std::vector<Token>& arriving = arriving_kept;  // the token that ends each position cheapest
  MatchFinder& finder = finder_kept;
  cost.assign(data.size() + 1, kUnreached);
  arriving.assign(data.size() + 1, Token{});
  cost[0] = 0;
  finder.Reset(data, kSearchChain);
  std::vector<Match> steps;
  const auto relax = [&](int to, std::uint32_t bits, const Token& token) {
    if (bits < cost[to]) {
      cost[to] = bits;
      arriving[to] = token;
    }
  };
  for (int position = 0; position < size; ++position) {
    finder.Steps(position, steps);
    finder.Insert(position);
    const std::uint32_t here = cost[position];
    const auto byte = static_cast<std::uint8_t>(data[position]);
    relax(position + 1, here + costs.literal_and_length[byte], Token{0, 0, byte});
    int shorter = kMinMatch - 1;
    for (const Match& step : steps) {
      const std::uint32_t distance_bits = costs.distance[step.distance];
      for (int length = shorter + 1; length <= step.length; ++length) {
        relax(position + length,
              here + costs.literal_and_length[256 + length - kMinMatch] + distance_bits,
              Token{static_cast<std::uint16_t>(length), static_cast<std::uint16_t>(step.distance),
                    0});
      }
      shorter = step.length;
    }
    if (shorter >= kLongEnough) {
      for (int covered = 1; covered < shorter; ++covered) finder.Insert(position + covered);
      position += shorter - 1;
    }
  }
  std::vector<Token> tokens;
  for (int position = size; position > 0;) {
    const Token& token = arriving[position];
    tokens.push_back(token);
    position -= token.length == 0 ? 1 : token.length;
  }
  std::reverse(tokens.begin(), tokens.end());
  return tokens;
}

}  // namespace pack::encode
