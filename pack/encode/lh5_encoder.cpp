// The lh5 block writer. A block is: its token count (16 bits); the table of code lengths for the
// code-length alphabet; the code lengths of the literal-and-length alphabet, coded with that
// table; the code lengths of the distance alphabet; then the tokens. A table with only one symbol
// in use is stored as that symbol alone and its code takes no bits.
//
// The data ends one bit into its last byte. Some readers fill their bit buffer past the last code
// and refuse data that ends sooner, while others refuse a byte more than the codes need; trailing
// zero code lengths in the last block's tables, which every reader takes and which decode to
// nothing, move the end to that bit, for a byte more at most where they can.
#include "pack/encode/lh5_encoder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "pack/encode/bit_writer.h"
#include "pack/encode/huffman.h"
#include "pack/encode/lh5_symbols.h"
#include "pack/encode/lzss.h"
#include "pack/encode/optimal_parse.h"

namespace pack::encode {
namespace {

constexpr int kLengthAlphabet = 19;  // 0-2: runs of zero lengths, 3-18: lengths 1-16
constexpr int kLiteralCountBits = 9;
constexpr int kDistanceCountBits = 4;
constexpr int kLengthCountBits = 5;
constexpr int kMaxCodeLength = 16;
// The most tokens one block can hold (its count is 16 bits).
constexpr std::size_t kMaxBlockTokens = 0xFFFF;

struct Table {
  std::vector<std::uint8_t> lengths;
  std::vector<std::uint16_t> codes;
  int single = -1;  // the one symbol in use, when there is no more than one

  static Table Build(const std::vector<std::uint32_t>& frequencies) {
    Table table;
    table.lengths = CodeLengths(frequencies, kMaxCodeLength);
    table.codes = CanonicalCodes(table.lengths);
    if (std::all_of(table.lengths.begin(), table.lengths.end(), [](int l) { return l == 0; })) {
      const auto used = std::find_if(frequencies.begin(), frequencies.end(),
                                     [](std::uint32_t f) { return f > 0; });
      table.single = used == frequencies.end() ? 0 : static_cast<int>(used - frequencies.begin());
    }
    return table;
  }

  void Write(BitWriter& out, int symbol) const { out.Put(lengths[symbol], codes[symbol]); }
};

// The number of entries up to the last nonzero length.
int TrimmedCount(const std::vector<std::uint8_t>& lengths) {
  int count = static_cast<int>(lengths.size());
  while (count > 0 && lengths[count - 1] == 0) --count;
  return count;
}

// Stores the code lengths of a small table: 3 bits each, a length of 7 or more as 7 followed by
// one 1 bit for each further step and a 0 bit. After entry `zero_run_after` (when not -1) a 2-bit
// count of following zero lengths (0-3) comes. `extra_zeros` zero lengths follow the last length
// in use, as far as the table has entries.
void WriteSmallTable(BitWriter& out, const Table& table, int count_bits, int zero_run_after,
                     int extra_zeros) {
  if (table.single >= 0) {
    out.Put(count_bits, 0);
    out.Put(count_bits, static_cast<std::uint32_t>(table.single));
    return;
  }
  const int count =
      std::min(TrimmedCount(table.lengths) + extra_zeros, static_cast<int>(table.lengths.size()));
  out.Put(count_bits, static_cast<std::uint32_t>(count));
  int i = 0;
  while (i < count) {
    const int length = table.lengths[i++];
    if (length <= 6) {
      out.Put(3, static_cast<std::uint32_t>(length));
    } else {
      out.Put(length - 3, (1u << (length - 3)) - 2);
    }
    if (i == zero_run_after) {
      int zeros = 0;
      while (zeros < 3 && i < count && table.lengths[i] == 0) {
        ++zeros;
        ++i;
      }
      out.Put(2, static_cast<std::uint32_t>(zeros));
    }
  }
}

// One step of the literal table's code lengths in the code-length alphabet: a length, or a run of
// zero lengths (0: one zero; 1 with 4 bits: 3-18 zeros; 2 with 9 bits: 20 or more zeros).
struct LengthStep {
  int symbol;
  int extra_bits = 0;
  std::uint32_t extra = 0;
};

// The steps of the first `count` lengths.
std::vector<LengthStep> LengthSteps(const std::vector<std::uint8_t>& lengths, int count) {
  std::vector<LengthStep> steps;
  int i = 0;
  while (i < count) {
    if (lengths[i] != 0) {
      steps.push_back({lengths[i++] + 2});
      continue;
    }
    int run = 0;
    while (i < count && lengths[i] == 0) {
      ++run;
      ++i;
    }
    if (run <= 2) {
      steps.insert(steps.end(), static_cast<std::size_t>(run), LengthStep{0});
    } else if (run <= 18) {
      steps.push_back({1, 4, static_cast<std::uint32_t>(run - 3)});
    } else if (run == 19) {
      steps.push_back({0});
      steps.push_back({1, 4, 15});
    } else {
      steps.push_back({2, kLiteralCountBits, static_cast<std::uint32_t>(run - 20)});
    }
  }
  return steps;
}

// `extra_zeros` zero lengths follow the last length in use, and `extra_length_zeros` the last
// length in use of the table they are coded with.
void WriteLiteralTable(BitWriter& out, const Table& literals, int extra_zeros,
                       int extra_length_zeros) {
  if (literals.single >= 0) {
    out.Put(kLengthCountBits, 0);
    out.Put(kLengthCountBits, 0);
    out.Put(kLiteralCountBits, 0);
    out.Put(kLiteralCountBits, static_cast<std::uint32_t>(literals.single));
    return;
  }
  std::vector<std::uint8_t> lengths = literals.lengths;
  lengths.resize(static_cast<std::size_t>(TrimmedCount(lengths) + extra_zeros), 0);
  const std::vector<LengthStep> steps = LengthSteps(lengths, static_cast<int>(lengths.size()));
  std::vector<std::uint32_t> frequencies(kLengthAlphabet, 0);
  for (const LengthStep& step : steps) ++frequencies[step.symbol];
  const Table length_table = Table::Build(frequencies);
  WriteSmallTable(out, length_table, kLengthCountBits, 3, extra_length_zeros);
  out.Put(kLiteralCountBits, static_cast<std::uint32_t>(lengths.size()));
  for (const LengthStep& step : steps) {
    length_table.Write(out, step.symbol);
    out.Put(step.extra_bits, step.extra);
  }
}

// A block's tables, built from the symbol frequencies of its tokens.
struct BlockTables {
  Table literals;
  Table distances;

  BlockTables(const Token* tokens, std::size_t count) {
    std::vector<std::uint32_t> literal_frequencies(kLiteralAlphabet, 0);
    std::vector<std::uint32_t> distance_frequencies(kDistanceAlphabet, 0);
    for (std::size_t i = 0; i < count; ++i) {
      ++literal_frequencies[LiteralSymbol(tokens[i])];
      if (tokens[i].length > 0) ++distance_frequencies[DistanceSymbol(tokens[i].distance)];
    }
    literals = Table::Build(literal_frequencies);
    distances = Table::Build(distance_frequencies);
  }
};

// Zero lengths written after the last length in use of each table; they change no code.
struct TrailingZeros {
  int literals = 0;
  int distances = 0;
  int lengths = 0;  // of the table of the literal table's code lengths
};

void WriteBlockHeader(BitWriter& out, const BlockTables& tables, std::size_t count,
                      TrailingZeros zeros) {
  out.Put(16, static_cast<std::uint32_t>(count));
  WriteLiteralTable(out, tables.literals, zeros.literals, zeros.lengths);
  WriteSmallTable(out, tables.distances, kDistanceCountBits, -1, zeros.distances);
}

void WriteTokens(BitWriter& out, const BlockTables& tables, const Token* tokens,
                 std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const Token& token = tokens[i];
    tables.literals.Write(out, LiteralSymbol(token));
    if (token.length == 0) continue;
    const int bits = DistanceSymbol(token.distance);
    tables.distances.Write(out, bits);
    // The top bit of (distance - 1) is implied by its bit length.
    if (bits > 1) out.Put(bits - 1, (token.distance - 1u) & ((1u << (bits - 1)) - 1));
  }
}

// The trailing zeros that end the data one bit into its last byte, `tokens_bits` after the header,
// which begins `start` bits into the data: the fewest bytes among the choices that do, none when
// no choice does.
TrailingZeros ZerosForTheEnd(const BlockTables& tables, std::size_t count, std::size_t start,
                             std::size_t tokens_bits) {
  // Runs the literal lengths can end with: one or two single zeros, one short run, a short run
  // after a single zero, one long run; and up to seven lengths of 3 bits each in the other tables.
  constexpr int kLiteralChoices[] = {0, 1, 2, 3, 19, 20};
  const int distance_room =
      tables.distances.single >= 0 ? 0 : kDistanceAlphabet - TrimmedCount(tables.distances.lengths);
  TrailingZeros best;
  std::size_t best_end = 0;
  for (const int literals : kLiteralChoices) {
    if (TrimmedCount(tables.literals.lengths) + literals > kLiteralAlphabet) continue;
    // Each further length of the distance table takes 3 bits, as do most of the other's.
    for (int steps = 0; steps < 8; ++steps) {
      const int distances = std::min(steps, distance_room);
      const TrailingZeros zeros{literals, distances, steps - distances};
      BitWriter header;
      WriteBlockHeader(header, tables, count, zeros);
      const std::size_t end = start + header.BitCount() + tokens_bits;
      if (end % 8 == 1 && (best_end == 0 || end < best_end)) {
        best = zeros;
        best_end = end;
      }
    }
  }
  return best;
}

void WriteBlock(BitWriter& out, const Token* tokens, std::size_t count, bool last) {
  const BlockTables tables(tokens, count);
  TrailingZeros zeros;
  if (last) {
    BitWriter token_bits;
    WriteTokens(token_bits, tables, tokens, count);
    zeros = ZerosForTheEnd(tables, count, out.BitCount(), token_bits.BitCount());
  }
  WriteBlockHeader(out, tables, count, zeros);
  WriteTokens(out, tables, tokens, count);
}

}  // namespace

std::string EncodeLh5(std::string_view data) {
  return EncodeTokens(CheapestTokens(data));
}

std::string EncodeTokens(const std::vector<Token>& tokens) {
  BitWriter out;
  for (std::size_t start = 0; start < tokens.size(); start += kMaxBlockTokens) {
    const std::size_t count = std::min(kMaxBlockTokens, tokens.size() - start);
    WriteBlock(out, tokens.data() + start, count, start + count == tokens.size());
  }
  return out.Finish();
}

}  // namespace pack::encode
