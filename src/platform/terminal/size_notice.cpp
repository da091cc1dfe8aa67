// The notice of a window too small for the screen.
#include "platform/terminal/size_notice.h"

#include <string_view>

#include "platform/screen/screen.h"

namespace platform {
namespace {

// `text` broken at blanks into lines of at most `width` characters; a word longer than that is
// cut.
std::vector<std::string> Wrapped(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    // With no blank left, find returns npos, which the minimum turns into the text's end; `at`
    // then becomes size + 1 and ends the loop.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    std::string_view word = text.substr(at, end - at);
    at = end + 1;
    // The 1 is the joining blank: at width 10, "This" and "window" need 4 + 1 + 6 = 11, so
    // "window" starts a new line.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    // The subtraction cannot wrap: a line kept by the test above has room for the whole word, so
    // only a word on an empty line is cut, and its tail is lost.
    line += word.substr(0, width - line.size());
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::vector<std::string> SizeNoticeLines(int columns, int rows) {
  // One column would leave a width of 0, where every word is cut to nothing.
  if (columns < 2 || rows < 1) return {};
  const std::size_t width = static_cast<std::size_t>(columns - 1);
  const std::string size = "This window is " + std::to_string(columns) + " x " +
                           std::to_string(rows) + "; the catalogue needs at least " +
                           std::to_string(kScreenColumns) + " x " + std::to_string(kScreenRows) +
                           ".";
  const std::vector<std::vector<std::string>> paragraphs = {
      Wrapped(size, width),
      Wrapped("Make it larger: drag a corner, maximise the window or choose a smaller font.",
              width),
      Wrapped("Keys typed meanwhile are ignored. Press Ctrl+C to leave.", width),
  };
  const auto room = static_cast<std::size_t>(rows);
  std::vector<std::string> lines;
  for (const auto& paragraph : paragraphs)
    lines.insert(lines.end(), paragraph.begin(), paragraph.end());
  // At 40 columns the advice takes two lines, so leaving it out frees two rows.
  if (lines.size() > room) {
    lines = paragraphs[0];
    lines.insert(lines.end(), paragraphs[2].begin(), paragraphs[2].end());
  }
  if (lines.size() > room) {
    lines = Wrapped("Needs " + std::to_string(kScreenColumns) + " x " +
                        std::to_string(kScreenRows) + ", is " + std::to_string(columns) + " x " +
                        std::to_string(rows) + ". Ctrl+C leaves.",
                    width);
  }
  // Lines go from the bottom, so the needed size outlasts the Ctrl+C hint.
  if (lines.size() > room) lines.resize(room);
  return lines;
}

}  // namespace platform
