// A catalogue text in the catalogue's own form and back: code page 437 bytes with CR LF after
// every line, the lines of a screen file padded with blanks to the 80 columns of a row (the
// program writes screen lines without a line break, so a short line would pull the next one up);
// and as an author edits it: UTF-8 with LF after every line, a screen as the rows it shows (lines
// that run together joined into their row) without their padding, so that packing the author's
// text gives a member that shows the same.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pack::texts {

// True for the members the program shows as screens.
bool IsScreenFile(std::string_view name);

// The member that `lines` (code page 437, without line ends) make.
std::string MemberBytes(const std::vector<std::string>& lines, bool screen);

// The screen's lines as an author's lines: the rows the program shows, one a line, up to the last
// row written (the last two joined when text reaches the last row, which only a line running on
// from the row before can), without the blanks at their ends; then the lines the program does
// not show, as they stand.
std::vector<std::string> ScreenRows(const std::vector<std::string_view>& lines);

struct AuthorText {
  std::string utf8;
  // Where packing `utf8` again would not give the member back: its first differing line and why;
  // line 0 when it would.
  int differing_line = 0;
  std::string why;
};

// The member `member` as an author's text.
AuthorText AuthorForm(std::string_view member, bool screen);

}  // namespace pack::texts
