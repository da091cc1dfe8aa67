// The text-line rules of every file the program reads, over bytes in memory: CR LF or a CR alone
// ends a line, a lone LF is an ordinary character, the text ends at its physical end or at the
// first character 26, and a text without characters is one empty line. TextReader reads files by
// the same rules and keeps the first N characters of each line it reads into a text of capacity N.
#pragma once

#include <string_view>
#include <vector>

namespace platform {

// The character that ends a text wherever it stands.
inline constexpr char kEndOfTextMark = 26;

// The lines of `bytes`, each whole (not cut to a capacity) and without its line end; views into
// `bytes`.
std::vector<std::string_view> SplitTextLines(std::string_view bytes);

}  // namespace platform
