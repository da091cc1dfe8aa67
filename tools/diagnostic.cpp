// Formats a finding.
#include "diagnostic.h"

namespace pack {

std::string Diagnostic::Format() const {
  std::string out = path;
  if (line > 0) {
    out += ':' + std::to_string(line) + ':' + std::to_string(column > 0 ? column : 1);
  }
  out += error ? ": error: " : ": warning: ";
  out += text;
  return out;
}

}  // namespace pack
