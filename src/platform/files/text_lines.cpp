// Text lines over bytes in memory.
#include "platform/files/text_lines.h"

namespace platform {

std::vector<std::string_view> SplitTextLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find(kEndOfTextMark));
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t end = bytes.find('\r'); end != std::string_view::npos;
       end = bytes.find('\r', start)) {
    lines.push_back(bytes.substr(start, end - start));
    start = end + 1;
    if (start < bytes.size() && bytes[start] == '\n') ++start;
  }
  // A last line without an ending still counts; a text without characters is one empty line.
  if (start < bytes.size() || lines.empty()) lines.push_back(bytes.substr(start));
  return lines;
}

}  // namespace platform
