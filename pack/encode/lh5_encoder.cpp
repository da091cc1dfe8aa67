// The lh5 block writer. A block is: its token count (16 bits); the table of code lengths for the
// code-length alphabet; the code lengths of the literal-and-length alphabet, coded with that
// table; the code lengths of the distance alphabet; then the tokens. A table with only one symbol
// in use is stored as that symbol alone and its code takes no bits.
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
// count of following zero lengths (0-3) comes.
void WriteSmallTable(BitWriter& out, const Table& table, int count_bits, int zero_run_after) {
  if (table.single >= 0) {
    out.Put(count_bits, 0);
    out.Put(count_bits, static_cast<std::uint32_t>(table.single));
    return;
  }
  const int count = TrimmedCount(table.lengths);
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

std::vector<LengthStep> LengthSteps(const std::vector<std::uint8_t>& lengths) {
  std::vector<LengthStep> steps;
  const int count = TrimmedCount(lengths);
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

void WriteLiteralTable(BitWriter& out, const Table& literals) {
  if (literals.single >= 0) {
    out.Put(kLengthCountBits, 0);
    out.Put(kLengthCountBits, 0);
    out.Put(kLiteralCountBits, 0);
    out.Put(kLiteralCountBits, static_cast<std::uint32_t>(literals.single));
    return;
  }
  const std::vector<LengthStep> steps = LengthSteps(literals.lengths);
  std::vector<std::uint32_t> frequencies(kLengthAlphabet, 0);
  for (const LengthStep& step : steps) ++frequencies[step.symbol];
  const Table length_table = Table::Build(frequencies);
  WriteSmallTable(out, length_table, kLengthCountBits, 3);
  out.Put(kLiteralCountBits, static_cast<std::uint32_t>(TrimmedCount(literals.lengths)));
  for (const LengthStep& step : steps) {
    length_table.Write(out, step.symbol);
    out.Put(step.extra_bits, step.extra);
  }
}

void WriteBlock(BitWriter& out, const Token* tokens, std::size_t count) {
  std::vector<std::uint32_t> literal_frequencies(kLiteralAlphabet, 0);
  std::vector<std::uint32_t> distance_frequencies(kDistanceAlphabet, 0);
  for (std::size_t i = 0; i < count; ++i) {
    ++literal_frequencies[LiteralSymbol(tokens[i])];
    if (tokens[i].length > 0) ++distance_frequencies[DistanceSymbol(tokens[i].distance)];
  }
  const Table literals = Table::Build(literal_frequencies);
  const Table distances = Table::Build(distance_frequencies);

  out.Put(16, static_cast<std::uint32_t>(count));
  WriteLiteralTable(out, literals);
  WriteSmallTable(out, distances, kDistanceCountBits, -1);
  for (std::size_t i = 0; i < count; ++i) {
    const Token& token = tokens[i];
    literals.Write(out, LiteralSymbol(token));
    if (token.length == 0) continue;
    const int bits = DistanceSymbol(token.distance);
    distances.Write(out, bits);
    // The top bit of (distance - 1) is implied by its bit length.
    if (bits > 1) out.Put(bits - 1, (token.distance - 1u) & ((1u << (bits - 1)) - 1));
  }
}

}  // namespace

std::string EncodeLh5(std::string_view data) {
  return EncodeTokens(CheapestTokens(data));
}

std::string EncodeTokens(const std::vector<Token>& tokens) {
  BitWriter out;
  for (std::size_t start = 0; start < tokens.size(); start += kMaxBlockTokens) {
    WriteBlock(out, tokens.data() + start, std::min(kMaxBlockTokens, tokens.size() - start));
  }
  return out.Finish();
}

}  // namespace pack::encode
