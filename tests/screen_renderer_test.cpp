// The screen renderer against xterm-like capability strings: the bytes of the program's typical
// updates, and random screen sequences fed through a small terminal model that must end up showing
// every virtual screen exactly.
#include "platform/render/screen_renderer.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp437.h"
#include "support/hand_written_terminals.h"
#include "support/named_cases.h"
#include "support/vterm_model.h"

namespace platform {
namespace {

using testing_support::PrintTo;

using testing_support::AnsiCapabilities;
using testing_support::EightColourCapabilities;
using testing_support::InsertModeCapabilities;
using testing_support::MonochromeCapabilities;
using testing_support::TmuxCapabilities;
using testing_support::XtermCapabilities;
using testing_support::XtermColorCapabilities;

using testing_support::Describe;
using testing_support::LookAlike;
using testing_support::ShownCell;

// A small model of an xterm-like terminal of 80 x 25: cursor addressing and relative moves, the
// scroll region and scrolling, SGR, erasing in the current background, inserting characters and
// the insert mode, UTF-8 text, automatic margins with or without the late wrap, and the cursor's
// visibility.
class TerminalModel {
 public:
  // With `late_wrap` a glyph written in column 80 leaves the cursor there and the wrap waits for
  // the next glyph; without it the cursor goes to the next row at once. The flag matters only
  // while automatic margins are on.
  explicit TerminalModel(bool late_wrap = true)
      : cells_(kScreenColumns * kScreenRows), late_wrap_(late_wrap) {}

  // Cursor, pen, region and modes persist from one call to the next, but a sequence may not be
  // split between calls: Escape reports a cut one as a failure.
  void Feed(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == 0x1b) {
        i = Escape(bytes, i);
      } else if (byte == '\r') {
        // A carriage return also drops a waiting wrap, so text after it starts over on the same
        // row instead of the next one.
        column_ = 1;
        pending_wrap_ = false;
        ++i;
      } else if (byte == '\n') {
        LineFeed();
        ++i;
      } else if (byte == '\b') {
        if (column_ > 1) --column_;
        pending_wrap_ = false;
        ++i;
      } else if (byte < 0x20) {
        ADD_FAILURE() << "unexpected control code " << int(byte);
        ++i;
      } else {
        const std::size_t start = i;
        // NextUtf8 moves `i` past the character it reads; `start` keeps the position for the
        // failure message and for the check of progress below.
        const std::optional<char32_t> glyph = NextUtf8(bytes, i);
        if (!glyph) ADD_FAILURE() << "no UTF-8 at byte " << start;
        Text(glyph.value_or(U'?'));
        // Steps over a byte the decoder did not consume; otherwise the loop would never end on
        // malformed text.
        if (i == start) ++i;
      }
    }
  }

  // Columns and rows count from 1, so (80, 25) is index 24 * 80 + 79 = 1999, the last of the 2000
  // cells. The range is not checked.
  const ShownCell& At(int column, int row) const {
    return cells_[(row - 1) * kScreenColumns + (column - 1)];
  }
  int Row() const { return row_; }
  int Column() const { return column_; }
  bool CursorVisible() const { return cursor_visible_; }
  bool CursorVeryVisible() const { return very_visible_; }
  bool AutoMargins() const { return auto_margins_; }
  // Times text wrapping at the margin scrolled the screen: the renderer never lets that happen.
  int WrapScrolls() const { return wrap_scrolls_; }
  // True when scrolling affects the whole screen. RenderAndCheck asks for it after each update,
  // because a region left narrower would confine later line feeds.
  bool FullRegion() const { return top_ == 1 && bottom_ == kScreenRows; }

 private:
  // Only the pen's background carries over to an erased cell; bold, blink, underline and reverse
  // do not. After "\x1b[44m" an erase leaves cells of background 4.
  ShownCell Erased() const {
    ShownCell cell;
    cell.background = pen_.background;
    return cell;
  }

  void Text(char32_t glyph) {
    // A waiting wrap is carried out only when the next glyph arrives. With late wrap, "ab" from
    // column 80 puts 'a' in column 80 and 'b' in column 1 of the next row. With the margins off,
    // 'b' overwrites 'a' instead.
    if (pending_wrap_ && auto_margins_) Wrap();
    pending_wrap_ = false;
    ShownCell cell = pen_;
    cell.glyph = glyph;
    // The rest of the row moves right before the glyph is stored; the other way round, the glyph
    // itself would be pushed on by one cell.
    if (insert_mode_) InsertCells(1, cell);
    Cell(column_, row_) = cell;
    if (column_ < kScreenColumns) {
      ++column_;
    } else if (late_wrap_ || !auto_margins_) {
      // With the margins off the flag is set too but has no effect while they stay off, since the
      // test at the top of Text asks for both.
      pending_wrap_ = true;
    } else {
      // Without late wrap, a glyph in the bottom right corner of a full region scrolls the screen
      // here, and Wrap counts it.
      Wrap();
    }
  }

  void Wrap() {
    // Counted before LineFeed, which scrolls exactly when the cursor is on the region's bottom row
    // and may change the row otherwise.
    if (row_ == bottom_) ++wrap_scrolls_;
    column_ = 1;
    LineFeed();
  }

  // Shifts the cells from the cursor on right by `count`; those pushed past the margin are lost.
  void InsertCells(int count, const ShownCell& fill) {
    // Goes from the margin leftwards so that each cell is read before it is overwritten. From
    // column 5 with a count of 2, column 80 takes 78, column 7 takes 5, and columns 6 and 5 take
    // the fill.
    for (int column = kScreenColumns; column >= column_; --column) {
      Cell(column, row_) = column - count >= column_ ? Cell(column - count, row_) : fill;
    }
  }

  // Moves down without changing the column. On the region's bottom row the region scrolls and the
  // cursor stays; below the region the cursor moves on to row 25 and nothing scrolls.
  void LineFeed() {
    pending_wrap_ = false;
    if (row_ == bottom_) {
      ScrollUp();
    } else if (row_ < kScreenRows) {
      ++row_;
    }
  }

  // Copies from the top down so that each row is read before it is replaced. With the region 2-18,
  // rows 3-18 move to 2-17 and row 18 is erased in the pen's background; rows outside the region
  // stay.
  void ScrollUp() {
    for (int row = top_; row < bottom_; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        Cell(column, row) = Cell(column, row + 1);
      }
    }
    for (int column = 1; column <= kScreenColumns; ++column) Cell(column, bottom_) = Erased();
  }

  // The mirror of ScrollUp, copying from the bottom up for the same reason. With the region 3-19,
  // rows 3-18 move to 4-19 and row 3 is erased.
  void ScrollDown() {
    for (int row = bottom_; row > top_; --row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        Cell(column, row) = Cell(column, row - 1);
      }
    }
    for (int column = 1; column <= kScreenColumns; ++column) Cell(column, top_) = Erased();
  }

  ShownCell& Cell(int column, int row) { return cells_[(row - 1) * kScreenColumns + (column - 1)]; }

  // `at` is the index of the ESC; the result is the index of the first byte after the sequence,
  // where Feed goes on. A truncated sequence returns the end of the bytes, so the loop stops after
  // the failure.
  std::size_t Escape(std::string_view bytes, std::size_t at) {
    EXPECT_LT(at + 1, bytes.size()) << "a lone ESC at the end";
    if (at + 1 >= bytes.size()) return bytes.size();
    const char kind = bytes[at + 1];
    // Reverse index: the counterpart of a line feed. It scrolls the region down when the cursor is
    // on its top row and otherwise moves up one row, stopping at row 1.
    if (kind == 'M') {
      pending_wrap_ = false;
      if (row_ == top_) {
        ScrollDown();
      } else if (row_ > 1) {
        --row_;
      }
      return at + 2;
    }
    // The character set selection has one more byte, as in "\x1b(B". It is skipped without effect
    // because the model reads all text as UTF-8.
    if (kind == '(') return at + 3;
    if (kind != '[') {
      ADD_FAILURE() << "unexpected escape " << kind;
      return at + 2;
    }
    std::size_t i = at + 2;
    bool private_mode = false;
    if (i < bytes.size() && bytes[i] == '?') {
      private_mode = true;
      ++i;
    }
    // An omitted parameter is stored as -1 to keep it apart from an explicit 0: "\x1b[;5H" gives
    // {-1, 5}.
    std::vector<int> numbers;
    std::string number;
    while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) {
      if (bytes[i] == ';') {
        numbers.push_back(number.empty() ? -1 : std::stoi(number));
        number.clear();
      } else {
        number.push_back(bytes[i]);
      }
      ++i;
    }
    // The last parameter has no semicolon after it. This push also guarantees at least one entry,
    // so Control may read `numbers[0]` unchecked: "\x1b[m" gives {-1}.
    numbers.push_back(number.empty() ? -1 : std::stoi(number));
    EXPECT_LT(i, bytes.size()) << "a cut control sequence";
    if (i >= bytes.size()) return i;
    Control(bytes[i], numbers, private_mode);
    return i + 1;
  }

  // The value of a count or position, where a missing, omitted or zero parameter stands for 1.
  // "\x1b[H" therefore goes to row 1, column 1.
  static int Count(const std::vector<int>& numbers, std::size_t index) {
    return index < numbers.size() && numbers[index] > 0 ? numbers[index] : 1;
  }

  void Control(char final_byte, const std::vector<int>& numbers, bool private_mode) {
    if (private_mode) {
      const bool on = final_byte == 'h';
      // One sequence may switch several modes, as "\x1b[?12;25h" does. Modes not listed here are
      // ignored.
      for (const int mode : numbers) {
        if (mode == 7) auto_margins_ = on;
        if (mode == 25) cursor_visible_ = on;
        if (mode == 12) very_visible_ = on;
      }
      return;
    }
    if (final_byte == 'h' || final_byte == 'l') {
      if (numbers[0] == 4) insert_mode_ = final_byte == 'h';
      return;  // the other terminal modes do not change the screen
    }
    // Cursor moves, erases and region changes cancel a waiting wrap, but a change of rendition
    // does not: colours set between the glyph in column 80 and the next one must not stop that one
    // from wrapping.
    if (final_byte != 'm') pending_wrap_ = false;
    switch (final_byte) {
      case 'H':
        row_ = std::clamp(Count(numbers, 0), 1, kScreenRows);
        column_ = std::clamp(Count(numbers, 1), 1, kScreenColumns);
        break;
      case 'A':
        row_ = std::max(1, row_ - Count(numbers, 0));
        break;
      case 'B':
        // Vertical moves stop at the edge of the screen, not at the scroll region, and never
        // scroll.
        row_ = std::min(kScreenRows, row_ + Count(numbers, 0));
        break;
      case 'C':
        column_ = std::min(kScreenColumns, column_ + Count(numbers, 0));
        break;
      case 'D':
        column_ = std::max(1, column_ - Count(numbers, 0));
        break;
      case 'G':
        column_ = std::clamp(Count(numbers, 0), 1, kScreenColumns);
        break;
      case 'd':
        row_ = std::clamp(Count(numbers, 0), 1, kScreenRows);
        break;
      case 'r':
        // Setting the region also homes the cursor, so an update has to address the cursor again
        // after it. Without parameters the region is the whole screen.
        top_ = numbers[0] > 0 ? numbers[0] : 1;
        bottom_ = numbers.size() > 1 && numbers[1] > 0 ? numbers[1] : kScreenRows;
        row_ = column_ = 1;
        break;
      case 'K':
        // Only the erase from the cursor to the margin is accepted, written as 0 or with the
        // parameter omitted (-1). The cursor does not move.
        EXPECT_LE(numbers[0], 0);
        for (int column = column_; column <= kScreenColumns; ++column) {
          Cell(column, row_) = Erased();
        }
        break;
      case 'X':
        // Erases in place: nothing shifts, the cursor stays, and a count reaching past the margin
        // is cut off there.
        for (int column = column_; column < column_ + Count(numbers, 0); ++column) {
          if (column <= kScreenColumns) Cell(column, row_) = Erased();
        }
        break;
      case 'J':
        // Only the erase of the whole screen is accepted. It leaves the cursor where it is, so the
        // clear has to home it separately.
        EXPECT_EQ(numbers[0], 2);
        for (ShownCell& cell : cells_) cell = Erased();
        break;
      case '@':
        // The inserted cells are blanks in the pen's background, and the cursor stays on the first
        // of them, ready for a glyph.
        InsertCells(Count(numbers, 0), Erased());
        break;
      case 'm':
        Rendition(numbers);
        break;
      default:
        ADD_FAILURE() << "unexpected control sequence " << final_byte;
    }
  }

  // Parameters apply from left to right to the current pen, so order matters: "0;4" ends
  // underlined, while "4;0" ends plain.
  void Rendition(const std::vector<int>& numbers) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      const int n = numbers[i];
      if (n <= 0) {
        pen_ = ShownCell();
      } else if (n == 1) {
        pen_.bold = true;
      } else if (n == 4) {
        pen_.underline = true;
      } else if (n == 5) {
        pen_.blink = true;
      } else if (n == 7) {
        pen_.reverse = true;
      } else if (n >= 30 && n <= 37) {
        pen_.foreground = n - 30;
      } else if (n == 39) {
        pen_.foreground = -1;
      } else if (n >= 40 && n <= 47) {
        pen_.background = n - 40;
      } else if (n == 49) {
        pen_.background = -1;
      } else if (n >= 90 && n <= 97) {
        // The bright colours are stored as 8 to 15, the same numbers that the indexed form gives,
        // so both ways of setting a colour compare equal: 93 becomes 11.
        pen_.foreground = n - 90 + 8;
      } else if (n >= 100 && n <= 107) {
        pen_.background = n - 100 + 8;
      } else if ((n == 38 || n == 48) && i + 2 < numbers.size() && numbers[i + 1] == 5) {
        (n == 38 ? pen_.foreground : pen_.background) = numbers[i + 2];
        // Skips the 5 and the colour index. Otherwise "38;5;11" would set foreground 11 and then
        // turn on blink for the 5.
        i += 2;
      } else {
        ADD_FAILURE() << "unexpected rendition " << n;
      }
    }
  }

  // Row by row from the top left corner, 80 cells to a row.
  std::vector<ShownCell> cells_;
  // The look given to the next text. Its own glyph is not used, as Text replaces it in the copy it
  // stores.
  ShownCell pen_;
  int row_ = 1;
  int column_ = 1;
  // The first and last row of the scroll region, both inclusive and counted from 1.
  int top_ = 1;
  int bottom_ = kScreenRows;
  bool late_wrap_;
  // Set when a glyph has been written in column 80 and the cursor still stands on it.
  bool pending_wrap_ = false;
  bool auto_margins_ = true;
  bool insert_mode_ = false;
  bool cursor_visible_ = true;
  bool very_visible_ = false;
  int wrap_scrolls_ = 0;
};

// The mapping from attribute bytes to looks that Expected applies. A test has to name the one that
// suits its terminal's capabilities, or right output is reported as wrong.
enum class Colours { kSixteen, kEight, kMonochrome };

// How a virtual cell must look, worked out here independently of the renderer.
ShownCell Expected(const Cell& cell, Colours colours, bool utf8) {
  // The PC's colour numbers have blue in bit 0 and red in bit 2, ANSI's the reverse, so 1 and 4
  // change places, as do 3 and 6. Black, green, magenta and white keep their numbers.
  static constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  ShownCell shown;
  shown.glyph = utf8 || (cell.character >= 32 && cell.character <= 126)
                    ? GlyphOf(cell.character)
                    : static_cast<char32_t>(AsciiStandIn(cell.character));
  // Bits 0-3 are the foreground with its bright bit, bits 4-6 the background and bit 7 the blink.
  // 0x9F is foreground 15 on background 1, blinking, not background 9.
  const int foreground = cell.attr & 0x0F;
  const int background = (cell.attr >> 4) & 0x07;
  shown.blink = (cell.attr & 0x80) != 0;
  switch (colours) {
    case Colours::kSixteen:
      // Only the low three bits go through the table and the bright bit is added after. In 0x4E
      // the foreground 14 becomes 3 + 8 = 11 and the background 4 becomes 1.
      shown.foreground = kAnsi[foreground & 7] + (foreground & 8);
      shown.background = kAnsi[background];
      break;
    case Colours::kEight:
      shown.foreground = kAnsi[foreground & 7];
      shown.background = kAnsi[background];
      // Eight colours have no bright half, so 0x1E is foreground 3 in bold.
      shown.bold = (foreground & 8) != 0;
      break;
    case Colours::kMonochrome:
      // Any background but black shows as reverse. Underline needs a black background and
      // foreground 1 or 9, so 0x09 is underlined and bold, while 0x19 is reversed and bold.
      shown.reverse = background != 0;
      shown.underline = background == 0 && (foreground & 7) == 1;
      shown.bold = (foreground & 8) != 0;
      break;
  }
  return shown;
}

// Renders `screen`, feeds the bytes to `model` and checks that it shows the screen.
std::string RenderAndCheck(ScreenRenderer& renderer, TerminalModel& model,
                           const VirtualScreen& screen, Colours colours, bool utf8 = true) {
  std::string bytes;
  renderer.Render(screen, bytes);
  // The model must receive every byte the renderer produces, in order: the renderer sends only
  // differences from what it believes is shown.
  model.Feed(bytes);
  int wrong = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const ShownCell expected = Expected(screen.At(column, row), colours, utf8);
      // Every wrong cell is counted, but only the first five are described, so a shifted screen
      // does not flood the log.
      if (!LookAlike(model.At(column, row), expected) && ++wrong <= 5) {
        ADD_FAILURE() << "cell " << column << "," << row << " shows "
                      << Describe(model.At(column, row)) << ", expected " << Describe(expected);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(model.WrapScrolls(), 0) << "text wrapped at the margin and scrolled the screen";
  EXPECT_TRUE(model.FullRegion());
  if (screen.cursor_shape != CursorShape::kHidden) {
    EXPECT_TRUE(model.CursorVisible());
    EXPECT_EQ(model.Row(), screen.cursor_row);
    EXPECT_EQ(model.Column(), screen.cursor_column);
  } else if (model.CursorVisible()) {
    // A cursor the terminal cannot hide waits in the bottom right corner.
    EXPECT_EQ(model.Row(), kScreenRows);
    EXPECT_EQ(model.Column(), kScreenColumns);
  }
  // Returned so that a test can check the size or wording of the update, or feed the same bytes to
  // a second model.
  return bytes;
}

// Writes `text` (code page 437) at (column, row) in `attr`.
void Put(VirtualScreen& screen, int column, int row, std::string_view text, std::uint8_t attr) {
  // Nothing wraps here, so the text must fit in the row. The cast keeps codes above 127, such as
  // \xb3, from turning negative where char is signed.
  for (const char c : text) screen.At(column++, row) = {static_cast<std::uint8_t>(c), attr};
}

void Fill(VirtualScreen& screen, std::uint8_t character, std::uint8_t attr) {
  // Changes the cells only; the cursor's place and shape stay as they were.
  screen.cells.fill(Cell{character, attr});
}

// The bytes of the update from `before` to `after`, with `before` drawn first.
std::string UpdateBytes(const VirtualScreen& before, const VirtualScreen& after) {
  ScreenRenderer renderer(XtermCapabilities(), MakeGlyphTable(true));
  TerminalModel model;
  // The bytes of this first frame are dropped. It has to go through the same renderer, since the
  // second call sends only what differs from it.
  RenderAndCheck(renderer, model, before, Colours::kSixteen);
  return RenderAndCheck(renderer, model, after, Colours::kSixteen);
}

// A main menu: a title, a box of items 27 cells wide at column 2, the bar on one of them.
VirtualScreen MainMenu(int bar_item) {
  VirtualScreen screen;
  Fill(screen, 0xB0, 0x19);
  Put(screen, 30, 2, "CATALOGUE BROWSER", 0x1E);
  const char* items[] = {"Index of programs", "Category 01 Business", "Category 02 Education",
                         "Quit"};
  // The items stand on rows 4 to 7. A `bar_item` outside 0-3 gives a menu without a bar.
  for (int item = 0; item < 4; ++item) {
    std::string text = std::string(" ") + items[item];
    // Padding to the box's width makes the bar cover all 27 cells, so moving it changes two whole
    // rows of the box.
    text.resize(27, ' ');
    Put(screen, 2, 4 + item, text, item == bar_item ? 0x70 : 0x07);
  }
  screen.cursor_shape = CursorShape::kHidden;
  return screen;
}

// One line of the index between the box's borders, 78 characters: the pointers at both ends when
// it is highlighted, and a line of varied words in the catalogue's layout.
std::string ListingLine(int line, bool highlighted) {
  static const char* const kWords[] = {"ARCADE",  "ATLAS",  "BANNER", "BUDGET", "CHESS",
                                       "CIRCUIT", "DIARY",  "DRAFT",  "ECHO",   "FLEET",
                                       "GARDEN",  "HARBOR", "INVOICE"};
  static const char* const kKinds[] = {"Games", "Business", "Education", "Utilities"};
  std::string name = std::string(kWords[line % 13]) + " " + kWords[(line * 7 + 3) % 13];
  if (line % 3 != 0) name += " " + std::to_string(line % 97);
  char text[100];
  // The dots fill the name up to 26 characters. The longest possible name has 18, two words of 7
  // with a number of two digits, so the count stays positive.
  std::snprintf(text, sizeof text, "#%04d  %s %s %-18s disk %3d", 1000 + line, name.c_str(),
                std::string(26 - name.size(), '.').c_str(), kKinds[(line * 5) % 4], 1 + line % 150);
  std::string row = std::string(1, highlighted ? '\x1a' : ' ') + "  " + text;
  // 77 characters and the closing pointer make 78, which fills columns 2-79 and leaves the borders
  // in columns 1 and 80 alone.
  row.resize(77, ' ');
  return row + (highlighted ? '\x1b' : ' ');
}

// A listing: the box on rows 1-20, lines first..first+17 on rows 2-19, `highlight` the line with
// the bar, scroll marks at the right border.
VirtualScreen Listing(int first, int highlight) {
  VirtualScreen screen;
  Fill(screen, ' ', 0x07);
  Put(screen, 1, 1, "\xda" + std::string(78, '\xc4') + "\xbf", 0x30);
  for (int row = 2; row <= 19; ++row) {
    // Row 2 shows `first` and row 19 `first` + 17. A `highlight` outside that range draws no bar.
    const int line = first + row - 2;
    Put(screen, 1, row, "\xb3", 0x30);
    Put(screen, 2, row, ListingLine(line, line == highlight), line == highlight ? 0x3F : 0x30);
    Put(screen, 80, row, "\xb3", 0x30);
  }
  // Written after the borders because the marks replace a border character. The upper one appears
  // only when lines are hidden above, so the first scroll down also changes this cell.
  if (first > 0) Put(screen, 80, 2, "\x18", 0x30);
  Put(screen, 80, 19, "\x19", 0x30);
  Put(screen, 1, 20, "\xc0" + std::string(78, '\xc4') + "\xd9", 0x30);
  Put(screen, 2, 22, "F1 Help   F3 Order   Esc Return", 0x1F);
  screen.cursor_shape = CursorShape::kHidden;
  return screen;
}

TEST(ScreenRendererTest, ABarMoveInAMenuIsSmall) {
  // The bar leaves one row and enters the next, 2 * 27 = 54 cells. At one byte each, the limit
  // leaves 40 bytes for cursor moves and colours.
  const std::string bytes = UpdateBytes(MainMenu(0), MainMenu(1));
  EXPECT_LE(bytes.size(), 94u) << testing::PrintToString(bytes);
}

TEST(ScreenRendererTest, ADownInsideAListingPageIsSmall) {
  // Two rows of 78 cells are 156. The limit leaves little room beyond them, though blanks need no
  // redrawing here: 0x30 and 0x3F share a background.
  const std::string bytes = UpdateBytes(Listing(0, 0), Listing(0, 1));
  EXPECT_LE(bytes.size(), 205u) << testing::PrintToString(bytes);
}

TEST(ScreenRendererTest, ADownThatScrollsAListingUsesTheScrollRegion) {
  const std::string bytes = UpdateBytes(Listing(0, 17), Listing(1, 18));
  EXPECT_LE(bytes.size(), 300u) << testing::PrintToString(bytes);
  // The region of rows 2-18, a line feed at its bottom, the whole screen again.
  EXPECT_NE(bytes.find("\x1b[2;18r\x1b[18;1H\n\x1b[1;25r"), std::string::npos)
      << testing::PrintToString(bytes);
}

TEST(ScreenRendererTest, AnUpThatScrollsAListingUsesTheScrollRegion) {
  const std::string bytes = UpdateBytes(Listing(1, 1), Listing(0, 0));
  EXPECT_LE(bytes.size(), 300u) << testing::PrintToString(bytes);
  // The region of rows 3-19, a reverse index at its top, the whole screen again.
  EXPECT_NE(bytes.find("\x1b[3;19r\x1b[3;1H\x1bM\x1b[1;25r"), std::string::npos)
      << testing::PrintToString(bytes);
}

TEST(ScreenRendererTest, AnUnchangedScreenCostsNothing) {
  ScreenRenderer renderer(XtermCapabilities(), MakeGlyphTable(true));
  TerminalModel model;
  const VirtualScreen screen = Listing(3, 7);
  RenderAndCheck(renderer, model, screen, Colours::kSixteen);
  EXPECT_EQ(RenderAndCheck(renderer, model, screen, Colours::kSixteen), "");
  // A blank that changes only its foreground looks the same.
  VirtualScreen recoloured = screen;
  // Column 70 of row 10 lies past the end of the line's text, and 0x3E keeps the background of
  // 0x30.
  recoloured.At(70, 10).attr = 0x3E;
  EXPECT_EQ(RenderAndCheck(renderer, model, recoloured, Colours::kSixteen), "");
}

TEST(ScreenRendererTest, TheFirstFrameClearsAndNoUpdateEndsWithAReset) {
  ScreenRenderer renderer(XtermCapabilities(), MakeGlyphTable(true));
  TerminalModel model;
  VirtualScreen screen = MainMenu(2);
  std::string bytes = RenderAndCheck(renderer, model, screen, Colours::kSixteen);
  // Cleared in light grey on black.
  EXPECT_EQ(bytes.rfind("\x1b(B\x1b[m\x1b[37m\x1b[40m\x1b[H\x1b[2J", 0), 0u)
      << testing::PrintToString(bytes);
  // Ending with a reset would force the next update to set its colours again, even when it goes on
  // in the same ones.
  EXPECT_FALSE(bytes.ends_with("\x1b(B\x1b[m") || bytes.ends_with("\x1b[39;49m"));
  // The next update goes on in the attributes the last one left, the background's.
  Put(screen, 79, 25, "X", 0x19);
  // 0x19 is the attribute of the menu's backdrop. An 'm' anywhere in the bytes would mean that a
  // rendition had been sent.
  bytes = RenderAndCheck(renderer, model, screen, Colours::kSixteen);
  EXPECT_TRUE(bytes.ends_with("X") && bytes.find('m') == std::string::npos)
      << testing::PrintToString(bytes);
}

TEST(ScreenRendererTest, SixteenColoursMapThePcOrderToAnsi) {
  ScreenRenderer renderer(XtermCapabilities(), MakeGlyphTable(true));
  TerminalModel model;
  VirtualScreen screen;
  Put(screen, 1, 1, "a", 0x14);  // red on blue
  Put(screen, 2, 1, "b", 0x63);  // cyan on brown
  Put(screen, 3, 1, "c", 0x4E);  // yellow on red
  Put(screen, 4, 1, "d", 0x9F);  // blinking white on blue
  RenderAndCheck(renderer, model, screen, Colours::kSixteen);
  EXPECT_EQ(model.At(1, 1).foreground, 1);
  EXPECT_EQ(model.At(1, 1).background, 4);
  EXPECT_EQ(model.At(2, 1).foreground, 6);
  EXPECT_EQ(model.At(2, 1).background, 3);
  EXPECT_EQ(model.At(3, 1).foreground, 11);
  EXPECT_EQ(model.At(3, 1).background, 1);
  EXPECT_TRUE(model.At(4, 1).blink);
  EXPECT_EQ(model.At(4, 1).foreground, 15);
}

TEST(ScreenRendererTest, EightColoursDrawBrightAsBold) {
  ScreenRenderer renderer(EightColourCapabilities(), MakeGlyphTable(true));
  // Confirms that the capabilities select this palette; the expectations below hold for no other.
  EXPECT_EQ(renderer.Colours(), Palette::kEight);
  TerminalModel model;
  VirtualScreen screen;
  Put(screen, 1, 1, "a", 0x1E);  // yellow on blue
  Put(screen, 2, 1, "b", 0x0F);  // white on black: light grey, bold
  RenderAndCheck(renderer, model, screen, Colours::kEight);
  EXPECT_EQ(model.At(1, 1).foreground, 3);
  EXPECT_EQ(model.At(1, 1).background, 4);
  EXPECT_TRUE(model.At(1, 1).bold);
  EXPECT_EQ(model.At(2, 1).foreground, 7);
  EXPECT_TRUE(model.At(2, 1).bold);
}

TEST(ScreenRendererTest, MonochromeUsesTheAdaptersAttributes) {
  ScreenRenderer renderer(MonochromeCapabilities(), MakeGlyphTable(true));
  EXPECT_EQ(renderer.Colours(), Palette::kMonochrome);
  TerminalModel model;
  VirtualScreen screen;
  Put(screen, 1, 1, "a", 0x70);
  Put(screen, 2, 1, "b", 0x01);
  Put(screen, 3, 1, "c", 0x0F);
  Put(screen, 4, 1, "d", 0x07);
  // The four cells are one of each kind: reverse, underline, bold and plain. The last shows that
  // nothing leaks from the cells before it.
  RenderAndCheck(renderer, model, screen, Colours::kMonochrome);
  EXPECT_TRUE(model.At(1, 1).reverse);
  EXPECT_TRUE(model.At(2, 1).underline);
  EXPECT_TRUE(model.At(3, 1).bold);
  EXPECT_FALSE(model.At(4, 1).bold || model.At(4, 1).reverse || model.At(4, 1).underline);
}

TEST(ScreenRendererTest, WithoutUtf8CodesOutsideAsciiShowStandIns) {
  const GlyphTable ascii = MakeGlyphTable(false);
  EXPECT_EQ(std::string(ascii[0xB3].bytes.data(), ascii[0xB3].size), "|");
  // Code 0 has to appear as a space, in this table and in the UTF-8 one, because a NUL would not
  // fill a cell.
  EXPECT_EQ(std::string(ascii[0].bytes.data(), ascii[0].size), " ");
  EXPECT_EQ(std::string(ascii['A'].bytes.data(), ascii['A'].size), "A");
  const GlyphTable utf8 = MakeGlyphTable(true);
  EXPECT_EQ(std::string(utf8[0xB3].bytes.data(), utf8[0xB3].size), "\xe2\x94\x82");
  EXPECT_EQ(std::string(utf8[0].bytes.data(), utf8[0].size), " ");
  const GlyphTable narrow = MakeGlyphTable(true, [](char32_t glyph) { return glyph != 0x2502; });
  EXPECT_EQ(std::string(narrow[0xB3].bytes.data(), narrow[0xB3].size), "|");

  ScreenRenderer renderer(XtermCapabilities(), ascii);
  TerminalModel model;
  RenderAndCheck(renderer, model, Listing(2, 4), Colours::kSixteen, false);
}

TEST(ScreenRendererTest, TheCursorTakesItsPlaceAndShape) {
  ScreenRenderer renderer(XtermCapabilities(), MakeGlyphTable(true));
  TerminalModel model;
  VirtualScreen screen = MainMenu(1);
  screen.cursor_shape = CursorShape::kUnderline;
  screen.cursor_column = 12;
  screen.cursor_row = 9;
  RenderAndCheck(renderer, model, screen, Colours::kSixteen);
  EXPECT_FALSE(model.CursorVeryVisible());
  screen.cursor_shape = CursorShape::kBlock;
  screen.cursor_column = 80;
  screen.cursor_row = 25;
  RenderAndCheck(renderer, model, screen, Colours::kSixteen);
  EXPECT_TRUE(model.CursorVeryVisible());
  screen.cursor_shape = CursorShape::kHidden;
  // Hiding the cursor is the whole update: no cells changed, and a hidden cursor needs no move.
  EXPECT_EQ(RenderAndCheck(renderer, model, screen, Colours::kSixteen), "\x1b[?25l");
  // Showing the block again must restore its shape as well as its visibility, although it was the
  // last shape shown before hiding.
  screen.cursor_shape = CursorShape::kBlock;
  RenderAndCheck(renderer, model, screen, Colours::kSixteen);
  EXPECT_TRUE(model.CursorVeryVisible());
}

TEST(ScreenRendererTest, InvalidateDrawsTheWholeScreenAgain) {
  ScreenRenderer renderer(XtermCapabilities(), MakeGlyphTable(true));
  TerminalModel model;
  const VirtualScreen screen = Listing(0, 3);
  RenderAndCheck(renderer, model, screen, Colours::kSixteen);
  // Changes the display behind the renderer's back. Without Invalidate the next render would find
  // the screen unchanged and send nothing, leaving the garbage.
  model.Feed("\x1b[H\x1b[2Jgarbage");
  renderer.Invalidate();
  RenderAndCheck(renderer, model, screen, Colours::kSixteen);
}

TEST(ScreenRendererTest, ANoticeReplacesTheScreenUntilTheNextRender) {
  ScreenRenderer renderer(TmuxCapabilities(), MakeGlyphTable(true));
  TerminalModel model;
  VirtualScreen screen = Listing(0, 3);
  screen.cursor_shape = CursorShape::kUnderline;
  RenderAndCheck(renderer, model, screen, Colours::kSixteen);
  std::string bytes;
  const std::vector<std::string> lines = {"Please enlarge", "Ctrl+C leaves"};
  // The notice goes straight to the model, not through RenderAndCheck, because it matches no
  // virtual screen.
  renderer.ShowNotice(lines, bytes);
  model.Feed(bytes);
  EXPECT_EQ(model.At(1, 1).glyph, U'P');
  EXPECT_EQ(model.At(14, 1).glyph, U'e');
  EXPECT_EQ(model.At(1, 2).glyph, U'C');
  EXPECT_EQ(model.At(13, 2).glyph, U's');
  EXPECT_EQ(model.At(1, 1).foreground, 7);  // in the normal look
  EXPECT_EQ(model.At(2, 5).glyph, U' ');
  EXPECT_FALSE(model.CursorVisible());
  // The same screen is drawn in full without a call to Invalidate, so ShowNotice itself must make
  // the renderer forget what it had drawn. The cursor has to come back too.
  RenderAndCheck(renderer, model, screen, Colours::kSixteen);
}

// The notice is text in the normal look on a blank screen, whatever the terminal's clear does:
// one that resets the rendition too ("\Ec"), or none at all.
struct NoticeClear {
  const char* name;
  const char* clear;
};

// Runs on libvterm's model, since TerminalModel reports "\x1bc" as an unexpected escape.
class NoticeOnAClearedScreen : public testing::TestWithParam<NoticeClear> {};

TEST_P(NoticeOnAClearedScreen, ShowsInTheNormalLook) {
  TerminalCapabilities caps = XtermCapabilities();
  caps.clear = GetParam().clear;
  const GlyphTable glyphs = MakeGlyphTable(true);
  ScreenRenderer renderer(caps, glyphs);
  testing_support::VtermModel model;
  const testing_support::ExpectedLooks expected(caps, glyphs);
  std::string bytes;
  // The listing comes first in the same bytes, so blank cells around the notice prove that its
  // text was wiped even where the clear string is empty.
  renderer.Render(Listing(0, 3), bytes);
  const std::vector<std::string> lines = {"Please enlarge", "the window"};
  renderer.ShowNotice(lines, bytes);
  model.Feed(bytes);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const testing_support::ShownCell shown = model.At(column, row);
      // The conditional makes a temporary string, whose life the reference extends to the end of
      // the loop body. Rows after the second get an empty text and must be blank throughout.
      const std::string& text = row <= 2 ? lines[row - 1] : std::string();
      if (column <= static_cast<int>(text.size())) {
        const Cell cell{static_cast<std::uint8_t>(text[column - 1]), 0x07};
        EXPECT_TRUE(testing_support::LookAlike(shown, expected.Of(cell)))
            << column << "," << row << ": " << testing_support::Describe(shown);
      } else {
        EXPECT_EQ(shown.glyph, U' ') << column << "," << row;
      }
      // Stops at the first wrong cell; a misplaced notice would otherwise fail in nearly every
      // one.
      if (testing::Test::HasFailure()) return;
    }
  }
  EXPECT_FALSE(model.CursorVisible());
}

// The escape and the 'c' are separate literals because a hex escape takes every hex digit that
// follows, and 'c' is one.
INSTANTIATE_TEST_SUITE_P(ScreenRenderer, NoticeOnAClearedScreen,
                         testing::Values(NoticeClear{"ClearThatResets",
                                                     "\x1b"
                                                     "c"},
                                         NoticeClear{"NoClear", ""}),
                         [](const testing::TestParamInfo<NoticeClear>& info) {
                           return std::string(info.param.name);
                         });

TEST(ScreenRendererTest, EndGivesTheTerminalBack) {
  ScreenRenderer renderer(XtermCapabilities(), MakeGlyphTable(true));
  TerminalModel model;
  std::string bytes;
  renderer.Begin(bytes);
  model.Feed(bytes);
  EXPECT_FALSE(model.AutoMargins());
  VirtualScreen screen = Listing(0, 3);
  RenderAndCheck(renderer, model, screen, Colours::kSixteen);
  // Emptied so that the bytes of Begin are not fed a second time.
  bytes.clear();
  renderer.End(bytes);
  model.Feed(bytes);
  EXPECT_TRUE(model.AutoMargins());
  EXPECT_TRUE(model.CursorVisible());
  // The cursor ends at the start of the last row, where the shell's prompt can follow.
  EXPECT_EQ(model.Row(), kScreenRows);
  EXPECT_EQ(model.Column(), 1);
}

// A bold cell after a coloured bold cell stays bold where op also resets the attributes.
TEST(ScreenRendererTest, BoldSurvivesAnOpThatResetsAttributes) {
  ScreenRenderer renderer(XtermColorCapabilities(), MakeGlyphTable(true));
  TerminalModel model;
  VirtualScreen screen;
  Put(screen, 1, 1, "a", 0x1F);  // white on blue: bold
  Put(screen, 2, 1, "b", 0x0F);  // white on black: bold
  // A plain cell between two bold ones: bold has to go off here and come back for the next.
  Put(screen, 3, 1, "c", 0x07);
  Put(screen, 4, 1, "d", 0x0F);
  RenderAndCheck(renderer, model, screen, Colours::kEight);
  EXPECT_TRUE(model.At(2, 1).bold);
  EXPECT_FALSE(model.At(3, 1).bold);
  EXPECT_TRUE(model.At(4, 1).bold);
}

// An attribute whose string resets everything else ("\E[0;4m") comes before the others.
TEST(ScreenRendererTest, AnAttributeThatResetsComesFirst) {
  TerminalCapabilities caps = MonochromeCapabilities();
  // Going from bold to bold with underline, this string removes the bold already on, so bold has
  // to be sent after it.
  caps.smul = "\x1b[0;4m";
  ScreenRenderer renderer(caps, MakeGlyphTable(true));
  TerminalModel model;
  VirtualScreen screen;
  Put(screen, 1, 1, "ab", 0x0F);  // bold
  Put(screen, 3, 1, "cd", 0x09);  // bold and underlined
  Put(screen, 5, 1, "e", 0x0F);
  RenderAndCheck(renderer, model, screen, Colours::kMonochrome);
  EXPECT_TRUE(model.At(3, 1).bold && model.At(3, 1).underline);
  // The way back to bold alone must drop the underline and keep the bold.
  EXPECT_TRUE(model.At(5, 1).bold && !model.At(5, 1).underline);
}

// Where attribute strings set colours ("\E[33m" for bold, "\E[34m" for underline), a look shows
// the same however it is reached: adding bold to an underlined cell must not take its colour.
TEST(ScreenRendererTest, AttributesThatSetColoursShowAlikeHoweverReached) {
  TerminalCapabilities caps = MonochromeCapabilities();
  caps.bold = "\x1b[33m";
  caps.smul = "\x1b[34m";
  const GlyphTable glyphs = MakeGlyphTable(true);
  ScreenRenderer renderer(caps, glyphs);
  testing_support::VtermModel model;
  // Expected knows only its fixed mappings, so the looks are worked out from the changed
  // capabilities instead.
  const testing_support::ExpectedLooks expected(caps, glyphs);
  VirtualScreen screen;
  Put(screen, 1, 1, "a", 0x01);  // underlined
  Put(screen, 2, 1, "b", 0x09);  // bold and underlined
  Put(screen, 3, 1, "c", 0x0F);  // bold
  // The same look as "b", reached from a bold cell instead of an underlined one. Both must come
  // out alike.
  Put(screen, 4, 1, "d", 0x09);
  EXPECT_EQ(testing_support::RenderAndCompare(renderer, model, screen, expected), "");
}

// Colour strings that switch attributes off as well, as a console's do ("\E[44;25m" ends the
// blink, "\E[36;22m" the bold): attributes kept over a colour change stay on.
struct SwitchingColours {
  const char* name;
  // Called inside the test, which then replaces the two colour strings in its own copy.
  TerminalCapabilities (*capabilities)();
  const char* setaf;
  const char* setab;
  // Two attribute bytes that differ in a colour, not in attributes.
  std::uint8_t first;
  std::uint8_t second;
};

class ColoursThatSwitchOff : public testing::TestWithParam<SwitchingColours> {};

TEST_P(ColoursThatSwitchOff, KeepTheAttributesOn) {
  TerminalCapabilities caps = GetParam().capabilities();
  caps.setaf = GetParam().setaf;
  caps.setab = GetParam().setab;
  const GlyphTable glyphs = MakeGlyphTable(true);
  ScreenRenderer renderer(caps, glyphs);
  testing_support::VtermModel model;
  const testing_support::ExpectedLooks expected(caps, glyphs);
  VirtualScreen screen;
  Put(screen, 1, 1, "a", GetParam().first);
  Put(screen, 2, 1, "b", GetParam().second);
  // Going back to the first attribute covers the colour change in both directions.
  Put(screen, 3, 1, "c", GetParam().first);
  EXPECT_EQ(testing_support::RenderAndCompare(renderer, model, screen, expected), "");
}

// In the first pair both bytes blink and only the background changes: colour 4 expands to
// "\x1b[44;25m", which stops the blink that the cell still needs. In the second pair both are
// bright and only the foreground changes: colour 6 gives "\x1b[36;22m", which ends the bold.
INSTANTIATE_TEST_SUITE_P(
    ScreenRenderer, ColoursThatSwitchOff,
    testing::Values(SwitchingColours{.name = "BackgroundEndsTheBlink",
                                     .capabilities = XtermCapabilities,
                                     .setaf = "\x1b[3%p1%{8}%m%d%?%p1%{7}%>%t;1%e;22%;m",
                                     .setab = "\x1b[4%p1%{8}%m%d%?%p1%{7}%>%t;5%e;25%;m",
                                     .first = 0x9E,
                                     .second = 0xAE},
                    SwitchingColours{.name = "ForegroundEndsTheBold",
                                     .capabilities = EightColourCapabilities,
                                     .setaf = "\x1b[3%p1%d;22m",
                                     .setab = "\x1b[4%p1%dm",
                                     .first = 0x0E,
                                     .second = 0x0B}),
    [](const testing::TestParamInfo<SwitchingColours>& info) {
      return std::string(info.param.name);
    });

// Without a way to hide the cursor, it waits in the bottom right corner after every update, not
// where the last write ended.
TEST(ScreenRendererTest, ACursorThatCannotHideIsParked) {
  ScreenRenderer renderer(AnsiCapabilities(), MakeGlyphTable(true));
  // This model wraps at once, so a plain write into the bottom right corner would scroll the
  // screen and be counted.
  TerminalModel model(false);
  VirtualScreen screen = MainMenu(0);
  RenderAndCheck(renderer, model, screen, Colours::kEight);
  EXPECT_EQ(model.Row(), kScreenRows);
  EXPECT_EQ(model.Column(), kScreenColumns);
  screen = MainMenu(1);
  RenderAndCheck(renderer, model, screen, Colours::kEight);
  EXPECT_EQ(model.Row(), kScreenRows);
  EXPECT_EQ(model.Column(), kScreenColumns);
  // A visible cursor must leave the corner and go to its own place.
  screen.cursor_shape = CursorShape::kUnderline;
  screen.cursor_column = 12;
  screen.cursor_row = 9;
  RenderAndCheck(renderer, model, screen, Colours::kEight);
  EXPECT_EQ(model.Column(), 12);
}

// Random screens, each a random change of the one before (cells, spans in one attribute, blank
// areas, rows shifted up or down within a band, the cursor). The small model and libvterm must
// both show each exactly.
void CheckRandomSequences(const TerminalCapabilities& caps, Colours colours, unsigned seed) {
  // Where the margins can be switched off, Begin does so and the kind of wrap no longer matters.
  // Only a terminal with neither ability is modelled as wrapping at once.
  const bool late_wrap = caps.late_wrap || !caps.rmam.empty();
  const GlyphTable glyphs = MakeGlyphTable(true);
  const testing_support::ExpectedLooks expected(caps, glyphs);
  // A fixed seed makes a failure repeatable: the sequence and step in the message lead back to the
  // same screen.
  std::mt19937 random(seed);
  for (int sequence = 0; sequence < 20; ++sequence) {
    // Each sequence starts with a new renderer and blank models, while the random engine runs on,
    // so the 20 sequences differ.
    ScreenRenderer renderer(caps, glyphs);
    TerminalModel model(late_wrap);
    testing_support::VtermModel vterm;
    std::string start;
    renderer.Begin(start);
    model.Feed(start);
    vterm.Feed(start);
    VirtualScreen screen = testing_support::RandomScreen(random);
    for (int step = 0; step < 30; ++step) {
      testing_support::ChangeAtRandom(screen, random);
      // RenderAndCheck feeds its own model and returns the bytes, so both models see the same
      // stream.
      vterm.Feed(RenderAndCheck(renderer, model, screen, colours));
      EXPECT_EQ(testing_support::Differences(vterm, screen, expected), "")
          << "sequence " << sequence << ", step " << step;
      // Later steps build on this display, so going on would only repeat the same error.
      if (testing::Test::HasFailure()) return;
    }
  }
}

// The terminals of the tests by name, each with its palette.
struct NamedTerminal {
  const char* name;
  TerminalCapabilities (*capabilities)();
  // Must agree with the palette that the capabilities lead the renderer to choose.
  Colours colours;
};

std::string TerminalName(const testing::TestParamInfo<NamedTerminal>& info) {
  return info.param.name;
}

class RandomSequences : public testing::TestWithParam<NamedTerminal> {};

TEST_P(RandomSequences, ShowExactly) {
  // The seed is the length of the name, so renaming a terminal changes its screens. "Tmux" and
  // "Ansi" both give 4 and run through the same ones.
  CheckRandomSequences(GetParam().capabilities(), GetParam().colours,
                       static_cast<unsigned>(std::string_view(GetParam().name).size()));
}

INSTANTIATE_TEST_SUITE_P(
    ScreenRenderer, RandomSequences,
    testing::Values(NamedTerminal{"Xterm", XtermCapabilities, Colours::kSixteen},
                    NamedTerminal{"Tmux", TmuxCapabilities, Colours::kSixteen},
                    NamedTerminal{"EightColours", EightColourCapabilities, Colours::kEight},
                    NamedTerminal{"Monochrome", MonochromeCapabilities, Colours::kMonochrome},
                    NamedTerminal{"Ansi", AnsiCapabilities, Colours::kEight},
                    NamedTerminal{"OpResetsAttributes", XtermColorCapabilities, Colours::kEight}),
    TerminalName);

// On a terminal whose own colours are black on white the screens still look as designed.
class NormalText : public testing::TestWithParam<NamedTerminal> {};

TEST_P(NormalText, IsLightGreyOnBlack) {
  ScreenRenderer renderer(GetParam().capabilities(), MakeGlyphTable(true));
  TerminalModel model;
  VirtualScreen screen;
  Fill(screen, ' ', 0x07);
  Put(screen, 1, 1, "plain", 0x07);
  RenderAndCheck(renderer, model, screen, GetParam().colours);
  // The colours must be set explicitly: -1 in the model stands for the terminal's own colour,
  // which may be anything.
  EXPECT_EQ(model.At(1, 1).foreground, 7);
  EXPECT_EQ(model.At(1, 1).background, 0);
  // No text is written to this cell, so its black comes from erasing with the background already
  // set.
  EXPECT_EQ(model.At(80, 25).background, 0) << "the cleared screen is black too";
}

INSTANTIATE_TEST_SUITE_P(
    ScreenRenderer, NormalText,
    testing::Values(NamedTerminal{"Xterm", XtermCapabilities, Colours::kSixteen},
                    NamedTerminal{"EightColours", EightColourCapabilities, Colours::kEight}),
    TerminalName);

// The bottom right cell is drawn, and never by a write that wraps and scrolls the screen: with
// the margins off or the late wrap, or through an insert where the margin would scroll.
class TheBottomRightCell : public testing::TestWithParam<NamedTerminal> {};

TEST_P(TheBottomRightCell, IsDrawnWithoutAScroll) {
  const TerminalCapabilities caps = GetParam().capabilities();
  ScreenRenderer renderer(caps, MakeGlyphTable(true));
  TerminalModel model(caps.late_wrap || !caps.rmam.empty());
  std::string start;
  renderer.Begin(start);
  model.Feed(start);
  VirtualScreen screen;
  Fill(screen, 'x', 0x1E);
  screen.cursor_shape = CursorShape::kHidden;
  RenderAndCheck(renderer, model, screen, GetParam().colours);
  EXPECT_EQ(model.At(80, 25).glyph, U'x');
  // Changes the corner alone, in glyph and colours, so nothing else in the update can hide a wrong
  // way of reaching it.
  screen.At(80, 25) = {'y', 0x4F};
  RenderAndCheck(renderer, model, screen, GetParam().colours);
  // A glyph inserted into the corner has to be pushed there from further left in the row. Changing
  // both last cells, and checking column 78 as well, shows that the neighbours are right after the
  // shift.
  screen.At(79, 25).character = 'z';
  screen.At(80, 25).character = 'w';
  RenderAndCheck(renderer, model, screen, GetParam().colours);
  EXPECT_EQ(model.At(80, 25).glyph, U'w');
  EXPECT_EQ(model.At(79, 25).glyph, U'z');
  EXPECT_EQ(model.At(78, 25).glyph, U'x');
}

// Each terminal stands for one way of filling the corner, and the test's name says which. Begin
// has to run first for the case that switches the margins off.
INSTANTIATE_TEST_SUITE_P(
    ScreenRenderer, TheBottomRightCell,
    testing::Values(NamedTerminal{"MarginsSwitchedOff", XtermCapabilities, Colours::kSixteen},
                    NamedTerminal{"LateWrap", TmuxCapabilities, Colours::kSixteen},
                    NamedTerminal{"InsertCharacter", AnsiCapabilities, Colours::kEight},
                    NamedTerminal{"InsertMode", InsertModeCapabilities, Colours::kEight}),
    TerminalName);

}  // namespace
}  // namespace platform
