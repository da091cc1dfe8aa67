// Formats a finding of the catalogue checker.
#include "diagnostic.h"

#include <cstdio>

namespace pack {
namespace {

// `text` with each control character written as its code ("\x1B"): names and lines come from the
// catalogue, and the finding goes to a terminal.
std::string Printable(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte != 127) {
      out.push_back(c);
      continue;
    }
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02X", byte);
    out += code;
  }
  return out;
}

}  // namespace

std::string Diagnostic::Format() const {
  std::string out = Printable(file);
  if (line > 0) {
    out += ':';
    out += std::to_string(line);
  }
  out += error ? ": error: " : ": warning: ";
  out += Printable(text);
  return out;
}

}  // namespace pack
