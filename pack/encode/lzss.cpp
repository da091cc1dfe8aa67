// Hash-chain match finder with one step of lazy matching.
#include "pack/encode/lzss.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace pack::encode {
namespace {

constexpr int kHashBits = 15;
// A 3-byte match further back than this costs more bits than three literals.
constexpr int kFarMinMatch = 4096;

Token Literal(char c) {
  return {0, 0, static_cast<std::uint8_t>(c)};
}

Token Copy(const Match& match) {
  return {static_cast<std::uint16_t>(match.length), static_cast<std::uint16_t>(match.distance), 0};
}

}  // namespace

MatchFinder::MatchFinder(std::string_view data, int max_chain) {
  Reset(data, max_chain);
}

void MatchFinder::Reset(std::string_view data, int max_chain) {
  data_ = data;
  max_chain_ = max_chain;
  nearest3_.assign(1 << kHashBits, -1);
  head_.assign(1 << kHashBits, -1);
  previous_.assign(kWindowSize, -1);
}

namespace {

// How many bytes from `a` and `b` on are the same, up to `limit`.
int CommonLength(const char* a, const char* b, int limit) {
  int length = 0;
  while (length + 8 <= limit) {
    std::uint64_t x;
    std::uint64_t y;
    std::memcpy(&x, a + length, 8);
    std::memcpy(&y, b + length, 8);
    if (x != y) {
      const std::uint64_t differ = x ^ y;
      const int same = std::endian::native == std::endian::little ? std::countr_zero(differ)
                                                                  : std::countl_zero(differ);
      return length + same / 8;
    }
    length += 8;
  }
  while (length < limit && a[length] == b[length]) ++length;
  return length;
}

}  // namespace

void MatchFinder::Steps(int position, std::vector<Match>& steps) const {
  steps.clear();
  const int available = static_cast<int>(data_.size()) - position;
  if (available < kMinMatch) return;
  const int limit = std::min(available, kMaxMatch);
  const char* here = data_.data() + position;
  int best = kMinMatch - 1;
  // The nearest position of the same three bytes gives the shortest matches; the chain of the
  // same four bytes, every longer one.
  const int nearest = nearest3_[Hash3(position)];
  if (nearest >= 0 && position - nearest <= kWindowSize) {
    const int length = CommonLength(data_.data() + nearest, here, limit);
    if (length > best) {
      best = length;
      steps.push_back({length, position - nearest});
      if (length == limit) return;
    }
  }
  if (available < kMinMatch + 1) return;
  int candidate = head_[Hash4(position)];
  for (int chain = max_chain_; candidate >= 0 && chain > 0; --chain) {
    const int distance = position - candidate;
    if (distance > kWindowSize) break;
    const char* there = data_.data() + candidate;
    if (there[best] == here[best]) {
      const int length = CommonLength(there, here, limit);
      if (length > best) {
        best = length;
        steps.push_back({length, distance});
        if (length == limit) break;
      }
    }
    const int next = previous_[static_cast<unsigned>(candidate) % kWindowSize];
    if (next >= candidate) break;  // the slot was reused by a later position
    candidate = next;
  }
}

Match MatchFinder::Longest(int position) const {
  thread_local std::vector<Match> steps;  // kept, so that each search need not allocate
  Steps(position, steps);
  if (steps.empty()) return {};
  const Match best = steps.back();
  if (best.length == kMinMatch && best.distance > kFarMinMatch) return {};
  return best;
}

void MatchFinder::Insert(int position) {
  const int available = static_cast<int>(data_.size()) - position;
  if (available >= kMinMatch) nearest3_[Hash3(position)] = position;
  if (available < kMinMatch + 1) return;
  const int hash = Hash4(position);
  previous_[static_cast<unsigned>(position) % kWindowSize] = head_[hash];
  head_[hash] = position;
}

int MatchFinder::Hash3(int position) const {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data_.data() + position);
  const std::uint32_t key = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16);
  return static_cast<int>((key * 2654435761u) >> (32 - kHashBits));
}

int MatchFinder::Hash4(int position) const {
  std::uint32_t key;
  std::memcpy(&key, data_.data() + position, sizeof key);
  return static_cast<int>((key * 2654435761u) >> (32 - kHashBits));
}

std::vector<Token> FindMatches(std::string_view data, int max_chain) {
  std::vector<Token> tokens;
  // Kept from text to text on each thread, so that its tables are allocated once.
  thread_local MatchFinder finder_kept;
  MatchFinder& finder = finder_kept;
  finder.Reset(data, max_chain);
  const int size = static_cast<int>(data.size());
  int position = 0;
  while (position < size) {
    Match match = finder.Longest(position);
    finder.Insert(position);
    // Lazy step: a longer match at the next byte wins over this one.
    while (match.length > 0 && position + 1 < size) {
      const Match next = finder.Longest(position + 1);
      if (next.length <= match.length) break;
      tokens.push_back(Literal(data[position]));
      ++position;
      finder.Insert(position);
      match = next;
    }
    if (match.length == 0) {
      tokens.push_back(Literal(data[position]));
      ++position;
      continue;
    }
    tokens.push_back(Copy(match));
    for (int covered = 1; covered < match.length; ++covered) finder.Insert(position + covered);
    position += match.length;
  }
  return tokens;
}

}  // namespace pack::encode
