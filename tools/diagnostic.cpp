// Formats a finding.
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
  std::string out = Printable(path);
  if (line > 0) {
    out += ':' + std::to_string(line) + ':' + std::to_string(column > 0 ? column : 1);
  }
  out += error ? ": error: " : ": warning: ";
  out += Printable(text);
  return out;
}

}  // namespace pack
