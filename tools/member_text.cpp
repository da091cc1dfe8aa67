// Catalogue texts between the catalogue's form and an author's.
#include "member_text.h"

#include <algorithm>

#include "catalogue/format.h"
#include "platform/base/cp437.h"
#include "platform/base/text.h"
#include "platform/files/text_lines.h"
#include "source_text.h"

namespace pack {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Why `line` of `member` (counted from 1; past its lines when the difference lies after them)
// comes back otherwise from an author's text.
std::string WhyItDiffers(std::string_view member, const std::vector<std::string_view>& lines,
                         int line, bool screen) {
  if (line > static_cast<int>(lines.size())) {
    return "the member goes on after a character 26, which ends the text";
  }
  const std::string_view text = lines[line - 1];
  if (text.find('\n') != std::string_view::npos) {
    return "it holds a lone LF, which the program shows as a character; in an author's text it "
           "ends the line";
  }
  if (text.find('\0') != std::string_view::npos) return "it holds character 0";
  if (screen && text.size() < catalogue::kScreenLineWidth) {
    return "a screen line of " + std::to_string(text.size()) +
           " characters, which packing pads to " + std::to_string(catalogue::kScreenLineWidth);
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
    if (screen && line.size() < catalogue::kScreenLineWidth) {
      bytes.append(catalogue::kScreenLineWidth - line.size(), ' ');
    }
    bytes += kLineEnd;
  }
  return bytes;
}

AuthorText AuthorForm(std::string_view member, bool screen) {
  AuthorText text;
  const std::vector<std::string_view> lines =
      member.empty() ? std::vector<std::string_view>() : platform::SplitTextLines(member);
  for (std::string_view line : lines) {
    if (screen) line = line.substr(0, line.find_last_not_of(' ') + 1);
    for (const char c : line) {
      const auto code = static_cast<std::uint8_t>(c);
      // Code 0 shows as a blank, like 32: it is written as itself to come back as 0.
      platform::AppendUtf8(text.utf8, code == 0 ? U'\0' : platform::GlyphOf(code));
    }
    text.utf8 += '\n';
  }

  std::vector<Diagnostic> findings;
  const std::string again =
      MemberBytes(ReadSource(text.utf8, Encoding::kGuess, "", findings).lines, screen);
  if (again != member) {
    const std::size_t at = static_cast<std::size_t>(
        std::mismatch(member.begin(), member.end(), again.begin(), again.end()).first -
        member.begin());
    // The line the first differing byte belongs to; a byte right after a CR is that line's end.
    const std::string_view before = member.substr(0, at);
    int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\r'));
    if (before.ends_with('\r')) --line;
    text.differing_line = line;
    text.why = WhyItDiffers(member, lines, line, screen);
  }
  return text;
}

}  // namespace pack
