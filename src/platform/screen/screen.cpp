// The virtual screen.
#include "platform/screen/screen.h"

#include "platform/base/cp437.h"

namespace platform {

std::string VirtualScreen::RowText(int row, int from, int to) const {
  std::string text;
  for (int column = from; column <= to; ++column) {
    AppendUtf8(text, GlyphOf(At(column, row).character));
  }
  return text;
}

std::string VirtualScreen::RowText(int row) const {
  return RowText(row, 1, kScreenColumns);
}

std::string VirtualScreen::ToString() const {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) {
    // A row of spaces brings this down to 0, and the range 1..0 then adds no text. Only the
    // character counts: a space in any colour is trimmed too.
    int last = kScreenColumns;
    while (last >= 1 && At(last, row).character == ' ') --last;
    text += RowText(row, 1, last);
    if (row < kScreenRows) text += '\n';
  }
  return text;
}

VirtualScreen& Screen() {
  // Built on the first call, so code that runs during static initialisation can use it too.
  static VirtualScreen screen;
  return screen;
}

}  // namespace platform
