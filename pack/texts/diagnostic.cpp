// Formats a finding.
#include "pack/texts/diagnostic.h"

#include <cstdio>
#include <optional>

#include "platform/base/cp437.h"

namespace pack::texts {
namespace {

// Turns findings into text for a terminal: Format joins path, position, verdict and message,
// passing path and message through Printable, which escapes control bytes and invalid UTF-8, while
// Cp437Text converts code page 437 names to UTF-8.
void AppendCode(std::string& out, unsigned char byte) {
  // Room for a backslash, an x, two digits and the terminating null.
  char code[5];
  std::snprintf(code, sizeof code, "\\x%02X", byte);
  out += code;
}

}  // namespace

// Names and lines come from the catalogue and the file system, and findings go to a terminal.
std::string Printable(std::string_view text) {
  std::string out;
  std::size_t position = 0;
  while (position < text.size()) {
    const auto byte = static_cast<unsigned char>(text[position]);
    if (byte < 32 || byte == 127) {
      AppendCode(out, byte);
      ++position;
    } else if (byte < 128) {
      out.push_back(text[position++]);
    } else if (const std::size_t start = position; platform::NextUtf8(text, position)) {
      // NextUtf8 has moved position past the character, so its bytes are copied whole.
      out.append(text.substr(start, position - start));
    } else {
      AppendCode(out, byte);
      ++position;
    }
  }
  return out;
}

std::string Diagnostic::Format() const {
  std::string out = Printable(path);
  if (line > 0) {
    out += ':' + std::to_string(line) + ':' + std::to_string(column > 0 ? column : 1);
  }
  out += error ? ": error: " : ": warning: ";
  out += Printable(text);
  return out;
}

std::string Cp437Text(std::string_view codes) {
  std::string text;
  for (const char c : codes) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code < 128) {
      text.push_back(c);
    } else {
      platform::AppendUtf8(text, platform::GlyphOf(code));
    }
  }
  return text;
}

}  // namespace pack::texts
