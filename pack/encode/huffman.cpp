// Huffman code lengths by repeated merging of the two lightest trees; when the deepest code is
// too long, the frequencies are halved (every used symbol keeping at least 1) and the tree is
// built again, which flattens it until it fits.
#include "pack/encode/huffman.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <utility>

namespace pack::encode {
namespace {

// Code lengths of an unlimited Huffman tree over the used symbols.
std::vector<std::uint8_t> TreeDepths(const std::vector<std::uint32_t>& frequencies,
                                     const std::vector<int>& used) {
  // Nodes 0..used-1 are the leaves; each merge adds one node, so a parent's index is above its
  // children's and depths can be filled in from the root down.
  std::vector<int> parent(2 * used.size() - 1, -1);
  using Weighted = std::pair<std::uint64_t, int>;
  std::priority_queue<Weighted, std::vector<Weighted>, std::greater<>> lightest;
  for (std::size_t leaf = 0; leaf < used.size(); ++leaf) {
    lightest.push({frequencies[used[leaf]], static_cast<int>(leaf)});
  }
  int next_node = static_cast<int>(used.size());
  while (lightest.size() > 1) {
    const Weighted a = lightest.top();
    lightest.pop();
    const Weighted b = lightest.top();
    lightest.pop();
    parent[a.second] = parent[b.second] = next_node;
    lightest.push({a.first + b.first, next_node++});
  }
  std::vector<int> depth(parent.size(), 0);
  for (int node = next_node - 2; node >= 0; --node) depth[node] = depth[parent[node]] + 1;
  std::vector<std::uint8_t> lengths(frequencies.size(), 0);
  for (std::size_t leaf = 0; leaf < used.size(); ++leaf) {
    lengths[used[leaf]] = static_cast<std::uint8_t>(std::min(depth[leaf], 255));
  }
  return lengths;
}

}  // namespace

std::vector<std::uint8_t> CodeLengths(const std::vector<std::uint32_t>& frequencies,
                                      int max_length) {
  std::vector<int> used;
  for (std::size_t symbol = 0; symbol < frequencies.size(); ++symbol) {
    if (frequencies[symbol] > 0) used.push_back(static_cast<int>(symbol));
  }
  if (used.size() < 2) return std::vector<std::uint8_t>(frequencies.size(), 0);
  std::vector<std::uint32_t> weights = frequencies;
  for (;;) {
    std::vector<std::uint8_t> lengths = TreeDepths(weights, used);
    if (*std::max_element(lengths.begin(), lengths.end()) <= max_length) return lengths;
    for (int symbol : used) weights[symbol] = std::max<std::uint32_t>(1, weights[symbol] / 2);
  }
}

std::vector<std::uint16_t> CanonicalCodes(const std::vector<std::uint8_t>& lengths) {
  constexpr int kLongest = 16;
  std::vector<int> count(kLongest + 1, 0);
  for (std::uint8_t length : lengths) {
    if (length > 0) ++count[length];
  }
  std::vector<std::uint32_t> next(kLongest + 1, 0);
  std::uint32_t code = 0;
  for (int length = 1; length <= kLongest; ++length) {
    code = (code + static_cast<std::uint32_t>(count[length - 1])) << 1;
    next[length] = code;
  }
  std::vector<std::uint16_t> codes(lengths.size(), 0);
  for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
    if (lengths[symbol] > 0) codes[symbol] = static_cast<std::uint16_t>(next[lengths[symbol]]++);
  }
  return codes;
}

}  // namespace pack::encode
