// Hash-chain match finder with one step of lazy matching.
#include "lzss.h"

#include <algorithm>

namespace pack {
namespace {

constexpr int kHashBits = 15;
// How many earlier positions of the same hash are tried at most: enough for text catalogues to
// reach their best matches, few enough that long runs of one byte stay fast.
constexpr int kMaxChain = 1024;
// A 3-byte match further back than this costs more bits than three literals.
constexpr int kFarMinMatch = 4096;

struct Match {
  int length = 0;
  int distance = 0;
};

class MatchFinder {
 public:
  explicit MatchFinder(std::string_view data)
      : data_(data), head_(1 << kHashBits, -1), previous_(kWindowSize, -1) {}

  // The longest match for `position` among the positions inserted so far.
  Match Longest(int position) const {
    Match best;
    const int available = static_cast<int>(data_.size()) - position;
    if (available < kMinMatch) return best;
    const int limit = std::min(available, kMaxMatch);
    const char* here = data_.data() + position;
    int candidate = head_[Hash(position)];
    for (int chain = kMaxChain; candidate >= 0 && chain > 0; --chain) {
      const int distance = position - candidate;
      if (distance > kWindowSize) break;
      const char* there = data_.data() + candidate;
      if (there[best.length] == here[best.length]) {
        int length = 0;
        while (length < limit && there[length] == here[length]) ++length;
        if (length > best.length) {
          best = {length, distance};
          if (length == limit) break;
        }
      }
      const int next = previous_[candidate % kWindowSize];
      if (next >= candidate) break;  // the slot was reused by a later position
      candidate = next;
    }
    if (best.length < kMinMatch || (best.length == kMinMatch && best.distance > kFarMinMatch)) {
      return {};
    }
    return best;
  }

  void Insert(int position) {
    if (position + kMinMatch > static_cast<int>(data_.size())) return;
    const int hash = Hash(position);
    previous_[position % kWindowSize] = head_[hash];
    head_[hash] = position;
  }

 private:
  int Hash(int position) const {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data_.data() + position);
    const std::uint32_t key = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16);
    return static_cast<int>((key * 2654435761u) >> (32 - kHashBits));
  }

  std::string_view data_;
  std::vector<int> head_;      // the latest position of each hash
  std::vector<int> previous_;  // the position before it with the same hash, by position % window
};

Token Literal(char c) {
  return {0, 0, static_cast<std::uint8_t>(c)};
}

Token Copy(const Match& match) {
  return {static_cast<std::uint16_t>(match.length), static_cast<std::uint16_t>(match.distance), 0};
}

}  // namespace

std::vector<Token> FindMatches(std::string_view data) {
  std::vector<Token> tokens;
  MatchFinder finder(data);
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

}  // namespace pack
