// Formats a finding of the catalogue checker.
#include "diagnostic.h"

namespace pack {

std::string Diagnostic::Format() const {
  std::string out = file;
  if (line > 0) {
    out += ':';
    out += std::to_string(line);
  }
  out += error ? ": error: " : ": warning: ";
  out += text;
  return out;
}

}  // namespace pack
