// The LZSS stage of the lh5 format: the input as a sequence of literals and back-references of 3
// to 256 bytes at distances of 1 to 8192 (the 8 KiB window). Matches are found through the nearest
// earlier position of the same three bytes and hash chains, of bounded length, of the positions of
// the same four bytes. FindMatches parses greedily with one step of lazy matching (a match is put
// off by one byte when the next position starts a longer one); the finder also gives every match
// a position offers, for a parse that weighs them by their cost.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pack::encode {

inline constexpr int kMinMatch = 3;
inline constexpr int kMaxMatch = 256;
inline constexpr int kWindowSize = 8192;

// A literal byte (length 0) or a copy of `length` bytes starting `distance` bytes back.
struct Token {
  std::uint16_t length = 0;
  std::uint16_t distance = 0;
  std::uint8_t literal = 0;
};

struct Match {
  int length = 0;
  int distance = 0;
};

// How many earlier positions of the same hash a search tries at most, by default: enough for text
// catalogues to reach their best matches, few enough that long runs of one byte stay fast.
inline constexpr int kMaxChain = 1024;

// Hash chains over the positions of `data` inserted so far, which must be inserted in order.
class MatchFinder {
 public:
  MatchFinder() = default;
  explicit MatchFinder(std::string_view data, int max_chain = kMaxChain);

  // Starts again on `data`, with none of its positions inserted; the tables' memory is kept, so
  // that a finder used for text after text allocates once.
  void Reset(std::string_view data, int max_chain = kMaxChain);

  // The longest match for `position` among the positions inserted so far; none when it is shorter
  // than kMinMatch, or of kMinMatch and further back than a short match pays for.
  Match Longest(int position) const;

  // The matches for `position` that are longer than every nearer one, nearest first: a length up
  // to the last step's is found nearest at the distance of the first step at least that long.
  void Steps(int position, std::vector<Match>& steps) const;

  void Insert(int position);

 private:
  int Hash3(int position) const;
  int Hash4(int position) const;

  std::string_view data_;
  int max_chain_ = kMaxChain;
  std::vector<int> nearest3_;  // the latest position of each hash of three bytes
  std::vector<int> head_;      // the latest position of each hash of four bytes
  std::vector<int> previous_;  // the position before it with the same hash, by position % window
};

std::vector<Token> FindMatches(std::string_view data, int max_chain = kMaxChain);

}  // namespace pack::encode
