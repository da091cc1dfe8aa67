// Source texts in UTF-8 or code page 437, with any line ends.
#include "source_text.h"

#include <cstdio>
#include <optional>

#include "platform/base/cp437.h"
#include "platform/files/text_lines.h"

namespace pack {
namespace {

constexpr char kStandIn = '?';
// The literal is split from nothing after it, so its length is the three bytes that ReadSource
// strips from the front of UTF-8 input.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsAscii(char c) {
  // Where char is signed, a byte such as 0xE9 is negative and would pass as below 0x80 without the
  // cast.
  return static_cast<unsigned char>(c) < 0x80;
}

// The code `character` is stored as; otherwise nothing, with the reason in `why`.
std::optional<std::uint8_t> StoredCode(char32_t character, std::string& why) {
  // Control characters keep their own number and skip the table, so a tab stays 9 and the glyph
  // check below never sees them.
  if (character < 0x20 || character == 0x7F) return static_cast<std::uint8_t>(character);
  const std::optional<std::uint8_t> code = platform::CodeOf(character);
  if (!code) {
    // `code` is still empty here, so the final return hands back nothing along with this reason.
    why = CharacterName(character) + " has no code page 437 form";
  } else if (*code == '\r' || *code == '\n' || *code == platform::kEndOfTextMark) {
    why = CharacterName(character) + " is the glyph of code " + std::to_string(*code) +
          ", which ends " + (*code == platform::kEndOfTextMark ? "the text" : "a line") +
          " in a catalogue text";
    return std::nullopt;
  }
  return code;
}

}  // namespace

std::string CharacterName(char32_t character) {
  // Room enough for any 32-bit value: "U+", eight hex digits and the closing zero take 11 bytes.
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

// Pure ASCII gives false, as does a single malformed sequence anywhere. For ASCII the answer
// doesn't change the lines, since ReadSource copies such bytes unchanged either way.
bool LooksLikeUtf8(std::string_view bytes) {
  bool beyond_ascii = false;
  std::size_t position = 0;
  while (position < bytes.size()) {
    if (IsAscii(bytes[position])) {
      ++position;
      continue;
    }
    if (!platform::NextUtf8(bytes, position)) return false;
    beyond_ascii = true;
  }
  return beyond_ascii;
}

SourceText ReadSource(std::string_view bytes, Encoding encoding, const std::string& path,
                      std::vector<Diagnostic>& findings) {
  // Without a mark, find gives npos and substr keeps everything. Cutting first means bytes after
  // the mark can't sway the encoding guess.
  bytes = bytes.substr(0, bytes.find(platform::kEndOfTextMark));
  SourceText source;
  source.utf8 =
      encoding == Encoding::kUtf8 || (encoding == Encoding::kGuess && LooksLikeUtf8(bytes));
  if (source.utf8 && bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());

  std::string line;
  int column = 0;     // characters of `line` so far
  // Tells an unfinished last line from none: "a" and "a\n" both give one line, and empty input
  // gives none.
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
      // CR LF counts as one line end, while LF CR counts as two and gives an empty line between.
      if (c == '\r' && position < bytes.size() && bytes[position] == '\n') ++position;
      source.lines.push_back(std::move(line));
      // A moved-from string has unspecified contents, so it is cleared before reuse.
      line.clear();
      column = 0;
      open = false;
      continue;
    }
    open = true;
    if (IsAscii(c) || !source.utf8) {
      line += c;
      ++position;
    } else if (const std::optional<char32_t> character = platform::NextUtf8(bytes, position)) {
      std::string why;
      if (const std::optional<std::uint8_t> code = StoredCode(*character, why)) {
        line += static_cast<char>(*code);
      } else {
        problem(why);
      }
    } else {
      char text[48];
      std::snprintf(text, sizeof text, "byte 0x%02X is not UTF-8", static_cast<unsigned char>(c));
      problem(text);
      // Steps over just the one bad byte; decoding resumes at the next, and the loop is sure to
      // advance.
      ++position;
    }
    ++column;
  }
  if (open) source.lines.push_back(std::move(line));
  return source;
}

}  // namespace pack
