// Words and digit groups of plain texts.
#include "platform/base/text.h"

namespace platform {

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = text.find_first_not_of(' ');
  while (start != std::string_view::npos) {
    // The last word has no blank after it: `find` gives npos, which the minimum turns into the
    // text's size.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(' ', end);
  }
  return words;
}

std::string Thousands(std::size_t count) {
  std::string digits = std::to_string(count);
  // Signed, so the index can pass below zero and stop: "1234567" takes commas at 4, then 1.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  return digits;
}

}  // namespace platform
