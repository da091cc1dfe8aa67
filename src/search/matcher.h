// Whether a line holds the text searched for, letter case and accents aside (folding.h): "cafe"
// matches "Café au lait" and "CAFÉ". Texts and lines are code page 437.
#pragma once

#include <string>
#include <string_view>

namespace search {

class Matcher {
 public:
  explicit Matcher(std::string_view text);

  bool Matches(std::string_view line);

 private:
  std::string folded_text_;
  std::string folded_line_;  // reused from line to line
};

}  // namespace search
