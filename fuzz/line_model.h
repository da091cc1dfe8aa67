// The catalogue's line rules, written down once more for the fuzz targets to hold the program's
// readers against: CR LF or a CR alone ends a line, a lone LF is an ordinary character, the text
// ends at its physical end or at the first character 26, a line keeps its first `capacity`
// characters, and a text without characters is one empty line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::vector<std::string> ModelLines(std::string_view bytes, std::size_t capacity) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::vector<std::string> lines;
  std::string line;
  bool in_line = false;  // characters (or nothing) have begun a line that no CR has ended
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      lines.push_back(line.substr(0, capacity));
      line.clear();
      in_line = false;
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      line.push_back(bytes[i]);
      in_line = true;
    }
  }
  if (in_line || lines.empty()) lines.push_back(line.substr(0, capacity));
  return lines;
}

}  // namespace fuzz
