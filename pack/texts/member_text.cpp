// Catalogue texts between the catalogue's form and an author's.
#include "pack/texts/member_text.h"

#include <algorithm>

#include "catalogue/format.h"
#include "pack/texts/screen_layout.h"
#include "pack/texts/source_text.h"
#include "platform/base/cp437.h"
#include "platform/base/text.h"
#include "platform/files/text_lines.h"

namespace pack::texts {
namespace {

using catalogue::kScreenFileLines;
using catalogue::kScreenLineWidth;

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kRowsKept =
    "; the text holds the screen's rows, one a line, which show the same";

// `line` without the blanks at its end; code 0 shows as a blank too.
std::string_view WithoutEndBlanks(std::string_view line) {
  const std::size_t last = line.find_last_not_of(std::string_view(" \0", 2));
  return line.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

// Why a screen's rows are not its lines, naming the first line that does not fill its row alone;
// nothing when every line shown does.
std::string ScreenWhy(const std::vector<std::string_view>& lines, int& line_number) {
  const ScreenLayout layout = LayOutScreen(lines);
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const ScreenLayout::ShownLine& shown = layout.lines[i];
    const int number = static_cast<int>(i) + 1;
    if (shown.start.column != 1) {
      line_number = number - 1;
      return "lines " + std::to_string(number - 1) + " and " + std::to_string(number) +
             " share row " + std::to_string(shown.start.row) + " of the screen" +
             std::string(kRowsKept);
    }
    if (lines[i].find_first_of("\n\b\a") != std::string_view::npos) {
      line_number = number;
      return "line " + std::to_string(number) +
             " holds codes the screen takes as cursor moves (a lone LF, a backspace or a bell)" +
             std::string(kRowsKept);
    }
    if (shown.length > kScreenLineWidth) {
      line_number = number;
      return "line " + std::to_string(number) + " runs on past the end of row " +
             std::to_string(shown.start.row) + std::string(kRowsKept);
    }
  }
  return "";
}

// Why `line` of `member` (counted from 1; past its lines when the difference lies after them)
// comes back otherwise from an author's text.
std::string WhyItDiffers(std::string_view member, const std::vector<std::string_view>& lines,
                         int line, bool screen) {
  if (line > static_cast<int>(lines.size())) {
    return "the member goes on after a character 26, which ends the text";
  }
  const std::string_view text = lines[line - 1];
  if (text.find('\0') != std::string_view::npos) {
    return "it holds character 0, which shows as a blank and is written as one";
  }
  if (screen && text.size() < kScreenLineWidth) {
    return "a screen line of " + std::to_string(text.size()) +
           " characters, which packing pads to " + std::to_string(kScreenLineWidth);
  }
  if (line == static_cast<int>(lines.size()) &&
      member.find(platform::kEndOfTextMark) != std::string_view::npos) {
    return "the member goes on after a character 26, which ends the text";
  }
  return "its line end is not CR LF";
}

}  // namespace

bool IsScreenFile(std::string_view name) {
  return platform::SameIgnoringCase(name, catalogue::kOpeningScreenFile) ||
         platform::SameIgnoringCase(name, catalogue::kMainScreenFile);
}

std::string MemberBytes(const std::vector<std::string>& lines, bool screen) {
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    if (screen && line.size() < kScreenLineWidth) {
      bytes.append(kScreenLineWidth - line.size(), ' ');
    }
    bytes += kLineEnd;
  }
  return bytes;
}

std::vector<std::string> ScreenRows(const std::vector<std::string_view>& lines) {
  const ScreenLayout layout = LayOutScreen(lines);
  int last = 0;
  for (int row = 1; row <= ScreenLayout::kRows; ++row) {
    const auto& owners = layout.owners[row - 1];
    if (std::any_of(owners.begin(), owners.end(),
                    [](const auto& owner) { return owner.line >= 0; })) {
      last = row;
    }
  }
  // Lines the program does not show must stay behind the 24 it shows.
  const auto shown_rows = static_cast<int>(kScreenFileLines);
  if (lines.size() > kScreenFileLines) last = std::max(last, shown_rows);
  std::vector<std::string> rows;
  for (int row = 1; row <= std::min(last, shown_rows); ++row) {
    rows.emplace_back(WithoutEndBlanks(layout.rows[row - 1]));
  }
  if (last > shown_rows) {
    rows.back() =
        layout.rows[shown_rows - 1] + std::string(WithoutEndBlanks(layout.rows[shown_rows]));
  }
  for (std::size_t i = kScreenFileLines; i < lines.size(); ++i) {
    rows.emplace_back(WithoutEndBlanks(lines[i]));
  }
  return rows;
}

AuthorText AuthorForm(std::string_view member, bool screen) {
  AuthorText text;
  const std::vector<std::string_view> lines =
      member.empty() ? std::vector<std::string_view>() : platform::SplitTextLines(member);
  std::vector<std::string> author_lines;
  if (screen) {
    author_lines = ScreenRows(lines);
  } else {
    author_lines.assign(lines.begin(), lines.end());
  }
  for (const std::string& line : author_lines) {
    for (const char c : line) {
      const auto code = static_cast<std::uint8_t>(c);
      // Code 0 shows as a blank, and an author's text holds no byte 0.
      platform::AppendUtf8(text.utf8, code == 0 ? U' ' : platform::GlyphOf(code));
    }
    text.utf8 += '\n';
  }

  std::vector<Diagnostic> findings;
  const std::string again =
      MemberBytes(ReadSource(text.utf8, Encoding::kUtf8, "", findings, screen).lines, screen);
  if (again == member) return text;
  if (screen) {
    text.why = ScreenWhy(lines, text.differing_line);
    if (!text.why.empty()) return text;
  }
  const std::size_t at = static_cast<std::size_t>(
      std::mismatch(member.begin(), member.end(), again.begin(), again.end()).first -
      member.begin());
  // The line the first differing byte belongs to; a byte right after a CR is that line's end.
  const std::string_view before = member.substr(0, at);
  int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\r'));
  if (before.ends_with('\r')) --line;
  text.differing_line = line;
  text.why = WhyItDiffers(member, lines, line, screen);
  return text;
}

}  // namespace pack::texts
