// Source texts in UTF-8 or code page 437, with any line ends.
#include "pack/texts/source_text.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "pack/texts/diagnostic.h"
#include "pack/texts/text_bytes.h"
#include "platform/base/cp437.h"
#include "platform/files/text_lines.h"

namespace pack::texts {
namespace {

constexpr char kStandIn = '?';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsAscii(char c) {
  return static_cast<unsigned char>(c) < 0x80;
}

// The code `character` is stored as; otherwise nothing, with the reason in `why`. The glyph of
// code 10 is that code, a lone LF, except in a screen.
std::optional<std::uint8_t> StoredCode(char32_t character, bool screen, std::string& why) {
  if (character < 0x20 || character == 0x7F) return static_cast<std::uint8_t>(character);
  const std::optional<std::uint8_t> code = platform::CodeOf(character);
  if (!code) {
    why = CharacterName(character) + " has no code page 437 form";
  } else if (*code == '\n' && screen) {
    why =
        CharacterName(character) + " is the glyph of code 10, which a screen takes as a line feed";
    return std::nullopt;
  } else if (*code == '\r' || *code == platform::kEndOfTextMark) {
    why = CharacterName(character) + " is the glyph of code " + std::to_string(*code) +
          ", which ends " + (*code == platform::kEndOfTextMark ? "the text" : "a line") +
          " in a catalogue text";
    return std::nullopt;
  }
  return code;
}

// Windows code page 1252's characters for bytes 0x80-0x9F, where Latin-1 has control codes; 0
// for the five bytes it leaves without one.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The character byte `c` stands for in Latin-1 or code page 1252; nothing for a byte 1252 leaves
// without one.
std::optional<char32_t> SingleByteCharacter(char c, Encoding encoding) {
  const auto byte = static_cast<unsigned char>(c);
  if (encoding == Encoding::kCp1252 && byte >= 0x80 && byte < 0xA0) {
    if (kCp1252High[byte - 0x80] == 0) return std::nullopt;
    return kCp1252High[byte - 0x80];
  }
  return byte;
}

// `bytes` as code page 1252 (Latin-1's letters and 1252's signs) shows them.
std::string Cp1252Text(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    platform::AppendUtf8(text, SingleByteCharacter(c, Encoding::kCp1252).value_or(U'?'));
  }
  return text;
}

// Where `bytes` stop being UTF-8: the first byte that is not part of a UTF-8 character, or npos.
std::size_t FirstNotUtf8(std::string_view bytes) {
  std::size_t position = 0;
  while (position < bytes.size()) {
    if (IsAscii(bytes[position])) {
      ++position;
    } else if (!platform::NextUtf8(bytes, position)) {
      return position;
    }
  }
  return std::string_view::npos;
}

// The word that holds byte `at` of `bytes` (at most 40 characters of it).
std::string_view WordAround(std::string_view bytes, std::size_t at) {
  constexpr std::size_t kMostShown = 40;
  const auto boundary = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  std::size_t start = at;
  while (start > 0 && at - start < kMostShown && !boundary(bytes[start - 1])) --start;
  std::size_t end = at;
  while (end < bytes.size() && end - start < kMostShown && !boundary(bytes[end])) ++end;
  return bytes.substr(start, end - start);
}

}  // namespace

std::string CharacterName(char32_t character) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  std::string name = code;
  if (character >= 0x20 && character != 0x7F) {
    name += " \"";
    platform::AppendUtf8(name, character);
    name += '"';
  }
  return name;
}

bool LooksLikeUtf8(std::string_view bytes) {
  return FirstNotUtf8(bytes) == std::string_view::npos &&
         std::find_if_not(bytes.begin(), bytes.end(), IsAscii) != bytes.end();
}

SourceText ReadSource(std::string_view bytes, Encoding encoding, const std::string& path,
                      std::vector<Diagnostic>& findings, bool screen) {
  const std::size_t never_shown = BytesNeverShown(bytes);
  bytes = bytes.substr(0, bytes.find(platform::kEndOfTextMark));
  SourceText source;
  const std::size_t not_utf8 = FirstNotUtf8(bytes);
  source.utf8 =
      encoding == Encoding::kUtf8 || (encoding == Encoding::kGuess && LooksLikeUtf8(bytes));
  // Where code page 437 was taken for a file that is not UTF-8 only because nothing was said.
  const std::size_t guessed_at = encoding == Encoding::kGuess ? not_utf8 : std::string_view::npos;
  if (source.utf8 && bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());

  std::string line;
  int column = 0;     // characters of `line` so far
  bool open = false;  // characters or a line end were seen since the last line was taken
  const auto problem = [&](const std::string& text) {
    findings.push_back({path, static_cast<int>(source.lines.size()) + 1, column + 1, true, text});
    line += kStandIn;
  };
  std::size_t position = 0;
  while (position < bytes.size()) {
    const char c = bytes[position];
    if (c == '\r' || c == '\n') {
      ++position;
      if (c == '\r' && position < bytes.size() && bytes[position] == '\n') ++position;
      source.lines.push_back(std::move(line));
      line.clear();
      column = 0;
      open = false;
      continue;
    }
    open = true;
    if (position == guessed_at) {
      const std::string_view word = WordAround(bytes, position);
      findings.push_back({path, static_cast<int>(source.lines.size()) + 1, column + 1, false,
                          "not UTF-8, so read as code page 437, which shows \"" + Cp437Text(word) +
                              "\" here (Latin-1 or cp1252 would show \"" + Cp1252Text(word) +
                              "\"); say --encoding cp437, latin1 or cp1252"});
    }
    const bool single_byte = encoding == Encoding::kLatin1 || encoding == Encoding::kCp1252;
    if (IsAscii(c) || (!source.utf8 && !single_byte)) {
      line += c;
      ++position;
    } else if (single_byte) {
      std::string why;
      if (const std::optional<char32_t> character = SingleByteCharacter(c, encoding); !character) {
        char text[48];
        std::snprintf(text, sizeof text, "byte 0x%02X is no character of cp1252",
                      static_cast<unsigned char>(c));
        problem(text);
      } else if (const std::optional<std::uint8_t> code = StoredCode(*character, screen, why)) {
        line += static_cast<char>(*code);
      } else {
        problem(why);
      }
      ++position;
    } else if (const std::optional<char32_t> character = platform::NextUtf8(bytes, position)) {
      std::string why;
      if (const std::optional<std::uint8_t> code = StoredCode(*character, screen, why)) {
        line += static_cast<char>(*code);
      } else {
        problem(why);
      }
    } else {
      char text[48];
      std::snprintf(text, sizeof text, "byte 0x%02X is not UTF-8", static_cast<unsigned char>(c));
      problem(text);
      ++position;
    }
    ++column;
  }
  if (never_shown > 0) {
    findings.push_back({path, static_cast<int>(source.lines.size()) + 1, column + 1, true,
                        NeverShownText(never_shown)});
  }
  if (open) source.lines.push_back(std::move(line));
  return source;
}

}  // namespace pack::texts
