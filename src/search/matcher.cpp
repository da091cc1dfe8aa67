// The text matcher.
#include "search/matcher.h"

#include "search/folding.h"

namespace search {

Matcher::Matcher(std::string_view text) : folded_text_(Folded(text)) {}

bool Matcher::Matches(std::string_view line) {
  // Folding keeps the length, so a line shorter than the text cannot match; an empty text matches
  // every line.
  if (line.size() < folded_text_.size()) return false;
  folded_line_.clear();
  AppendFolded(line, folded_line_);
  return folded_line_.find(folded_text_) != std::string::npos;
}

}  // namespace search
