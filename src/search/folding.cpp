// Case and accent folding, worked out once from the glyph the screen shows for each code.
#include "search/folding.h"

#include <array>
#include <optional>

#include "platform/base/cp437.h"

namespace search {

namespace {

// Both sides are Unicode characters, not code page bytes; FoldTable translates to and from the
// codes.
struct GlyphFold {
  char32_t glyph;
  char32_t folded;
};

// The letters of code page 437 that fold to another letter of it.
constexpr GlyphFold kLetterFolds[] = {
    {U'Ç', U'c'}, {U'ç', U'c'}, {U'ü', U'u'}, {U'û', U'u'}, {U'ù', U'u'}, {U'ú', U'u'},
    {U'Ü', U'u'}, {U'é', U'e'}, {U'ê', U'e'}, {U'ë', U'e'}, {U'è', U'e'}, {U'É', U'e'},
    {U'â', U'a'}, {U'ä', U'a'}, {U'à', U'a'}, {U'å', U'a'}, {U'á', U'a'}, {U'Ä', U'a'},
    {U'Å', U'a'}, {U'ï', U'i'}, {U'î', U'i'}, {U'ì', U'i'}, {U'í', U'i'}, {U'ô', U'o'},
    {U'ö', U'o'}, {U'ò', U'o'}, {U'ó', U'o'}, {U'Ö', U'o'}, {U'ÿ', U'y'}, {U'ñ', U'n'},
    {U'Ñ', U'n'}, {U'Æ', U'æ'}, {U'Σ', U'σ'},
};

// Capitals shift by offset ('C' - 'A' + 'a' is 'c'); a glyph without a fold comes back unchanged,
// which FoldTable takes as the sign to keep its code.
char32_t FoldGlyph(char32_t glyph) {
  if (glyph >= U'A' && glyph <= U'Z') return glyph - U'A' + U'a';
  for (const GlyphFold& fold : kLetterFolds) {
    if (fold.glyph == glyph) return fold.folded;
  }
  return glyph;
}

std::array<std::uint8_t, 256> FoldTable() {
  std::array<std::uint8_t, 256> table{};
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<std::uint8_t>(code);
    const char32_t glyph = platform::GlyphOf(byte);
    const char32_t folded = FoldGlyph(glyph);
    // An unfolded glyph keeps its own byte without a reverse lookup, and so does one whose folded
    // glyph has no code. É folds to e, so its entry holds the code of e.
    table[byte] = folded == glyph ? byte : platform::CodeOf(folded).value_or(byte);
  }
  return table;
}

const std::array<std::uint8_t, 256>& Table() {
  // Built on the first call; the language makes that initialization safe between threads, and
  // afterwards the table is only read.
  static const std::array<std::uint8_t, 256> table = FoldTable();
  return table;
}

}  // namespace

std::uint8_t FoldCode(std::uint8_t code) {
  return Table()[code];
}

void AppendFolded(std::string_view text, std::string& out) {
  const std::array<std::uint8_t, 256>& table = Table();
  // Without the cast, codes from 128 up would index negatively where char is signed.
  for (const char c : text) out.push_back(static_cast<char>(table[static_cast<std::uint8_t>(c)]));
}

std::string Folded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendFolded(text, out);
  return out;
}

}  // namespace search
