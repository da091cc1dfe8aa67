// The console: writing with wrap and scroll inside its window, control characters, line input.
#include "platform/textui/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <optional>
#include <string>

#include "platform/screen/screen.h"
#include "support/test_support.h"

namespace {

using platform::Screen;
using testing_support::PrintTo;
using testing_support::RunBody;

// Writes more than the window holds and checks the text left in it, the rows just above and below
// it, and the cursor.
TEST(Console, WrapsAtTheWindowEdgeAndScrollsTheWindow) {
  platform::ScriptedTerminal terminal;
  RunBody(terminal, [] {
    platform::SetWindow(11, 5, 15, 7);  // 5 columns, 3 rows
    platform::Write("abcdefghijklmnopqrstu");
  });
  // 21 characters in a 5 x 3 window: writing its last cell scrolls it, after "o" and after "t".
  EXPECT_EQ(Screen().RowText(5, 11, 15), "klmno");
  // After "o" the rows hold "fghij", "klmno" and a blank one. "pqrst" fills the blank row and
  // scrolls again, which leaves "klmno", "pqrst" and a blank row for "u".
  EXPECT_EQ(Screen().RowText(6, 11, 15), "pqrst");
  EXPECT_EQ(Screen().RowText(7, 11, 15), "u    ");
  EXPECT_EQ(Screen().RowText(4, 11, 15), "     ") << "nothing outside the window moves";
  EXPECT_EQ(Screen().RowText(8, 11, 15), "     ");
  // The cursor is given in screen columns, not window columns: "u" went to column 11, the window's
  // first, so the cursor stands in 12.
  EXPECT_EQ(Screen().cursor_column, 12);
}

// Carriage return goes to column 1 and erases nothing, so "X" replaces only the "a". Line feed
// goes down and keeps the column: after "X" that is column 2, where "def" starts. Two backspaces
// move from column 5 to 3 without erasing, "Y" replaces the "e", and the bell leaves no cell
// behind.
TEST(Console, ControlCharactersMoveTheCursor) {
  platform::ScriptedTerminal terminal;
  RunBody(terminal, [] {
    platform::Write("abc\rX");
    platform::Write("\ndef\b\bY\a");
  });
  EXPECT_EQ(Screen().RowText(1, 1, 4), "Xbc ");
  EXPECT_EQ(Screen().RowText(2, 1, 5), " dYf ");
}

// Codes that have no cursor action are written as the characters of code page 437, one cell each.
// This includes 0x1B, which must appear as an arrow and not start an escape sequence. RowText
// counts cells, so seven columns give seven glyphs although their UTF-8 text is longer.
TEST(Console, OtherControlCodesShowTheirGlyphs) {
  platform::ScriptedTerminal terminal;
  RunBody(terminal, [] { platform::Write("\x10\x11\x18\x19\x1A\x1B\xFB"); });
  EXPECT_EQ(Screen().RowText(1, 1, 7), "►◄↑↓→←√");
}

// Filling column 80 of row 25 scrolls at once, without waiting for another character. "Z"
// therefore ends up in row 24, "top" is pushed off the screen, and the cursor waits at the start
// of the emptied last row.
TEST(Console, WritingTheLastCellOfTheScreenScrollsIt) {
  platform::ScriptedTerminal terminal;
  RunBody(terminal, [] {
    platform::Write("top");
    platform::SetCursor(80, 25);
    platform::Write("Z");
  });
  EXPECT_EQ(Screen().RowText(24, 80, 80), "Z");
  EXPECT_EQ(Screen().RowText(1, 1, 3), "   ");
  EXPECT_EQ(Screen().cursor_row, 25);
  EXPECT_EQ(Screen().cursor_column, 1);
}

TEST(Console, InsertAndDeleteLineStayInTheWindow) {
  platform::ScriptedTerminal terminal;
  RunBody(terminal, [] {
    // Each row starts with its own digit and goes on with its own letter, "1aaaaaa" to "5eeeeee",
    // so the result shows which row every cell came from.
    for (int row = 1; row <= 5; ++row) {
      platform::SetCursor(1, row);
      platform::Write(std::string(1, static_cast<char>('0' + row)) +
                      std::string(6, static_cast<char>('a' + row - 1)));
    }
    platform::SetWindow(2, 2, 4, 4);
    // Positions count from the window's corner, so this is column 2, row 2 of the screen.
    platform::SetCursor(1, 1);
    platform::DeleteLine();
    platform::SetWindow(1, 1, 80, 25);
  });
  EXPECT_EQ(Screen().RowText(1, 1, 5), "1aaaa");
  // Only columns 2 to 4 move: "ccc" comes up from row 3, while the digit in column 1 and the "b"
  // in column 5 stay. The window's last row, row 4, is left blank in those columns.
  EXPECT_EQ(Screen().RowText(2, 1, 5), "2cccb");
  EXPECT_EQ(Screen().RowText(3, 1, 5), "3dddc");
  EXPECT_EQ(Screen().RowText(4, 1, 5), "4   d");
  EXPECT_EQ(Screen().RowText(5, 1, 5), "5eeee");
}

TEST(Console, LineInputEchoesEditsAndEndsOnEnter) {
  platform::ScriptedTerminal terminal;
  // Backspace takes the "x" back and "c" goes in its place. Up and Esc must change nothing: Esc
  // leaves a line only when it is read with ReadLineOrEsc.
  terminal.Type("abx")
      .Key(platform::kCharBackspace)
      .Type("c")
      .Extended(platform::kScanUp)
      .Key(platform::kCharEsc)
      .Enter();
  std::string line;
  // All keys are queued before the run starts. RunBody returns the exit code, which is 0 when the
  // body simply comes to its end.
  const int code = RunBody(terminal, [&] {
    platform::SetCursor(5, 3);
    line = platform::ReadLine();
    platform::Write("!");
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(line, "abc");
  EXPECT_EQ(Screen().RowText(3, 5, 8), "abc ");
  EXPECT_EQ(Screen().RowText(4, 1, 1), "!") << "Enter moves to the start of the next line";
}

TEST(Console, LineInputTakesAtMost126Characters) {
  platform::ScriptedTerminal terminal;
  // The last four characters are dropped, and Enter must still end the line when it is full.
  terminal.Type(std::string(130, 'q')).Enter();
  std::string line;
  RunBody(terminal, [&] { line = platform::ReadLine(); });
  EXPECT_EQ(line, std::string(126, 'q'));
}

// A line read in a field of 35 columns from column 36, as the order form reads its fields: what
// is typed scrolls within the columns so the cursor stays in them; cells outside never change.
class FieldInput : public testing::Test {
 protected:
  static constexpr int kFirst = 36, kLast = 70, kRow = 12;

  // Reads the line at (36, 12) of a screen whose row 12 shows dots in the field.
  std::string Read(platform::ScriptedTerminal& terminal) {
    std::string line;
    RunBody(terminal, [&] {
      // Fills rows 1 to 11. The marks around the field differ from those in it, so a cell written
      // in the wrong place shows up.
      platform::Write(std::string(80 * 11, '#'));
      // Row 12: dashes in columns 1 to 35, dots in 36 to 69, bars in 70 to 80. The field's own
      // last column holds a bar, which is why the expected texts below end in "|" where that
      // column is untouched.
      platform::Write(std::string(35, '-') + std::string(34, '.') + std::string(11, '|'));
      // Stops at the end of row 24. Filling row 25 as well would scroll the screen and move the
      // field out of row 12.
      platform::Write(std::string(80 * 12, '#'));
      // The field begins where the cursor stands; ReadLine is given only its width, 70 - 36 + 1 =
      // 35.
      platform::SetCursor(kFirst, kRow);
      line = platform::ReadLine(kLast - kFirst + 1);
    });
    return line;
  }
  // Every wait shows the cells outside the field as they were, and the cursor in the field.
  static void ExpectOnlyTheFieldChanged(const platform::ScriptedTerminal& terminal) {
    for (const platform::VirtualScreen& screen : terminal.Waits()) {
      EXPECT_EQ(screen.RowText(11), std::string(80, '#'));
      EXPECT_EQ(screen.RowText(kRow, 1, kFirst - 1), std::string(35, '-'));
      EXPECT_EQ(screen.RowText(kRow, kLast + 1, 80), std::string(10, '|'));
      EXPECT_EQ(screen.RowText(13), std::string(80, '#'));
      EXPECT_EQ(screen.cursor_row, kRow);
      EXPECT_GE(screen.cursor_column, kFirst);
      EXPECT_LE(screen.cursor_column, kLast);
    }
  }
};

TEST_F(FieldInput, ALongLineScrollsWithinTheFieldAndIsKeptWhole) {
  const std::string address = "1234 West Riverside Meadows Boulevard, Apartment 17-B";
  // The indexes below count on 53 characters, 54 with the "!", so a changed address stops the test
  // here.
  ASSERT_EQ(address.size(), 53u);
  const std::string typed = address + "!";
  platform::ScriptedTerminal terminal;
  terminal.Type(typed).Enter();
  EXPECT_EQ(Read(terminal), typed);
  ExpectOnlyTheFieldChanged(terminal);
  // Waits holds the screen as it was at each wait for input, so index n shows the field after n
  // keys. Here three characters are in, followed by 31 untouched dots and the bar: 3 + 31 + 1 = 35
  // columns.
  const platform::VirtualScreen& short_text = terminal.Waits()[3];
  EXPECT_EQ(short_text.RowText(kRow, kFirst, kLast), "123" + std::string(31, '.') + "|");
  EXPECT_EQ(short_text.cursor_column, kFirst + 3);
  // Before Enter: the last 34 characters, the cursor after them in the field's last column.
  const platform::VirtualScreen& typed_all = terminal.Waits()[54];
  // Of 54 characters the first 20 have scrolled out, and the other 34 fill columns 36 to 69.
  // Column 70 is kept for the cursor, which stands after the text.
  EXPECT_EQ(typed_all.RowText(kRow, kFirst, kLast - 1), typed.substr(54 - 34));
  EXPECT_EQ(typed_all.cursor_column, kLast);
  // After Enter the field shows the line from its start.
  EXPECT_EQ(Screen().RowText(kRow, kFirst, kLast), typed.substr(0, 35));
  EXPECT_EQ(Screen().RowText(kRow, kLast + 1, 80), std::string(10, '|'));
}

TEST_F(FieldInput, BackspaceScrollsBackAndBringsBackWhatTheFieldShowed) {
  platform::ScriptedTerminal terminal;
  // 40 characters are more than the field shows, so it has scrolled before the 38 Backspaces
  // begin. Two characters remain.
  terminal.Type(std::string(40, 'x'));
  for (int i = 0; i < 38; ++i) terminal.Key(platform::kCharBackspace);
  terminal.Enter();
  EXPECT_EQ(Read(terminal), "xx");
  ExpectOnlyTheFieldChanged(terminal);
  const platform::VirtualScreen& scrolled_back = terminal.Waits()[40 + 10];  // 30 characters left
  // The cells behind the text return as they were, dots and bar, and not as blanks. The bar in the
  // last column had been covered while the line was longer.
  EXPECT_EQ(scrolled_back.RowText(kRow, kFirst, kLast), std::string(30, 'x') + "....|");
  EXPECT_EQ(scrolled_back.cursor_column, kFirst + 30);
  EXPECT_EQ(Screen().RowText(kRow, kFirst, kLast), "xx" + std::string(32, '.') + "|");
}

// The limit belongs to the line and not to the field: 126 characters are kept although the field
// shows 35 at a time.
TEST_F(FieldInput, TakesAtMost126Characters) {
  platform::ScriptedTerminal terminal;
  terminal.Type(std::string(130, 'q')).Enter();
  EXPECT_EQ(Read(terminal), std::string(126, 'q'));
  ExpectOnlyTheFieldChanged(terminal);
}

// The line input's editing keys, as a shell's line has them: typed characters go in at the cursor,
// Left, Right, Home and End move it, Backspace takes back the character before it, Delete the one
// under it, Ctrl+U everything before it; keys without a meaning here do nothing.
struct EditCase {
  const char* name;
  // Queues only the editing keys. The test adds the Enter, so a case that queued its own would
  // leave an event unread and fail.
  std::function<void(platform::ScriptedTerminal&)> keys;
  std::string line;
};

constexpr std::uint8_t kLeft = platform::kScanLeft, kRight = platform::kScanRight,
                       kHome = platform::kScanHome, kEnd = platform::kScanEnd,
                       kDelete = platform::kScanDel;

// Every case runs with and without a field. Most expect "abc" or "abcd", which come out right only
// if each key acted at the right place: in the first, two Lefts from the end of "acd" put the
// cursor on "c", and "b" goes in before it.
const EditCase kEditCases[] = {
    {.name = "TypingGoesInAtTheCursor",
     .keys = [](auto& t) { t.Type("acd").Extended(kLeft).Extended(kLeft).Type("b"); },
     .line = "abcd"},
    {.name = "RightMovesTowardsTheEnd",
     .keys =
         [](auto& t) { t.Type("abd").Extended(kLeft).Extended(kLeft).Extended(kRight).Type("c"); },
     .line = "abcd"},
    {.name = "HomeAndEnd",
     .keys = [](auto& t) { t.Type("bc").Extended(kHome).Type("a").Extended(kEnd).Type("d"); },
     .line = "abcd"},
    {.name = "DeleteTakesTheCharacterUnderTheCursor",
     .keys = [](auto& t) { t.Type("abxc").Extended(kLeft).Extended(kLeft).Extended(kDelete); },
     .line = "abc"},
    {.name = "DeleteAtTheEndDoesNothing",
     .keys = [](auto& t) { t.Type("abc").Extended(kDelete); },
     .line = "abc"},
    {.name = "BackspaceTakesTheCharacterBeforeTheCursor",
     .keys =
         [](auto& t) {
           // Two Lefts put the cursor on "b", so Backspace takes the "x" before it.
           t.Type("axbc").Extended(kLeft).Extended(kLeft).Key(platform::kCharBackspace);
         },
     .line = "abc"},
    {.name = "BackspaceAtTheStartDoesNothing",
     .keys = [](auto& t) { t.Type("abc").Extended(kHome).Key(platform::kCharBackspace); },
     .line = "abc"},
    {.name = "CtrlUTakesEverythingBeforeTheCursor",
     .keys =
         [](auto& t) {
           // Three Lefts put the cursor on the "a" of "abc". Ctrl+U removes the four characters
           // before it and keeps the rest.
           t.Type("junkabc").Extended(kLeft).Extended(kLeft).Extended(kLeft);
           t.Key(platform::kCharCtrlU);
         },
     .line = "abc"},
    {.name = "CtrlUAtTheEndEmptiesTheLine",
     .keys = [](auto& t) { t.Type("abc").Key(platform::kCharCtrlU).Type("d"); },
     .line = "d"},
    {.name = "NoMoveBeforeTheStartOrPastTheEnd",
     .keys =
         [](auto& t) { t.Type("b").Extended(kRight).Extended(kLeft).Extended(kLeft).Type("a"); },
     .line = "ab"},
    {.name = "AFullLineTakesNothingInAnywhere",
     .keys = [](auto& t) { t.Type(std::string(126, 'q')).Extended(kHome).Type("x"); },
     .line = std::string(126, 'q')},
    {.name = "OtherKeysDoNothing",
     .keys =
         [](auto& t) {
           t.Type("ab").Extended(platform::kScanUp).Extended(platform::kScanPgDn);
           t.Extended(platform::kScanF1).Key(platform::kCharTab).Key(platform::kCharEsc);
           // The click falls on the "b", as the line starts at column 36 of row 12. Had it moved
           // the cursor there, the "c" typed next would give "acb".
           t.Mouse(platform::kMouseLeftButton, 37, 12).Type("c");
         },
     .line = "abc"},
};

class LineEditing : public testing::TestWithParam<EditCase> {};

TEST_P(LineEditing, EditsTheLineInAFieldAndWithoutOne) {
  // Width 0 stands for ReadLine without a field; 35 is the width of the field.
  for (const int width : {0, 35}) {
    SCOPED_TRACE(width);
    platform::ScriptedTerminal terminal;
    GetParam().keys(terminal);
    terminal.Enter();
    std::string line;
    RunBody(terminal, [&] {
      platform::SetCursor(36, 12);
      line = width == 0 ? platform::ReadLine() : platform::ReadLine(width);
    });
    EXPECT_EQ(line, GetParam().line);
    // Nothing may be left in the queue: keys without a meaning are read and dropped, and the Enter
    // is the last event taken.
    EXPECT_EQ(terminal.EventsLeft(), 0u);
    // From column 36 a row has 45 cells to the screen's edge, or 35 in the field. The line of 126
    // characters is therefore compared only as far as its first row shows it; a shorter one is
    // compared whole.
    const std::size_t shown = std::min<std::size_t>(line.size(), width == 0 ? 45 : 35);
    EXPECT_EQ(Screen().RowText(12, 36, 35 + static_cast<int>(shown)), line.substr(0, shown))
        << "Enter leaves the line shown from its start";
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, LineEditing, testing::ValuesIn(kEditCases),
                         testing_support::CaseName());

// In a field the view follows the cursor: Home shows the line's start, End its end, and the cursor
// stays in the field's columns wherever it moves.
TEST_F(FieldInput, TheFieldScrollsToWhereTheCursorIs) {
  const std::string typed = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJ";  // 46 characters
  platform::ScriptedTerminal terminal;
  // The "<" put in at the start makes 47 characters. End then puts the cursor after the last of
  // them, at index 47.
  terminal.Type(typed).Extended(kHome).Type("<").Extended(kEnd);
  for (int i = 0; i < 40; ++i) terminal.Extended(kLeft);
  // 47 - 40 = 7, and the line's character at index 7 is the "6", since "<" has index 0 and "0" has
  // index 1. It is the one missing from the expected line.
  terminal.Extended(kDelete).Enter();
  EXPECT_EQ(Read(terminal), "<012345789abcdefghijklmnopqrstuvwxyzABCDEFGHIJ");
  ExpectOnlyTheFieldChanged(terminal);
  const std::size_t typed_all = typed.size();
  // The index counts keys: 46 typed characters and then Home. The next two add the "<" and End.
  const platform::VirtualScreen& home = terminal.Waits()[typed_all + 1];
  // With the cursor at the start, all 35 columns show text; the last is kept free only when the
  // cursor stands after the end of the line.
  EXPECT_EQ(home.RowText(kRow, kFirst, kLast), typed.substr(0, 35));
  EXPECT_EQ(home.cursor_column, kFirst);
  const platform::VirtualScreen& inserted = terminal.Waits()[typed_all + 2];
  EXPECT_EQ(inserted.RowText(kRow, kFirst, kLast), "<" + typed.substr(0, 34));
  EXPECT_EQ(inserted.cursor_column, kFirst + 1);
  const platform::VirtualScreen& end = terminal.Waits()[typed_all + 3];
  EXPECT_EQ(end.RowText(kRow, kFirst, kLast - 1), typed.substr(typed.size() - 34));
  EXPECT_EQ(end.cursor_column, kLast);
  // 40 characters back from the end of 47: the cursor on "7", the view from there on.
  const platform::VirtualScreen& back = terminal.Waits()[typed_all + 3 + 40];
  // After End the view started at index 13, 47 - 34. The first 34 Lefts bring the cursor to that
  // index, and the other six take the view back with it to 7.
  EXPECT_EQ(back.RowText(kRow, kFirst, kLast), ("<" + typed).substr(7, 35));
  EXPECT_EQ(back.cursor_column, kFirst);
}

// Esc ends the field's line input only where Esc may leave: the line comes back as nothing and
// the field shows what it showed before.
TEST_F(FieldInput, EscLeavesTheLineThatMayBeLeft) {
  platform::ScriptedTerminal terminal;
  terminal.Type("abc").Key(platform::kCharEsc).Type("never");
  // Starts with a value, so the nullopt checked below can come only from ReadLineOrEsc.
  std::optional<std::string> line = "unset";
  RunBody(terminal, [&] {
    platform::Write(std::string(80 * 11, '#'));
    platform::Write(std::string(35, '-') + std::string(34, '.') + std::string(11, '|'));
    platform::SetCursor(kFirst, kRow);
    line = platform::ReadLineOrEsc(kLast - kFirst + 1);
  });
  EXPECT_EQ(line, std::nullopt);
  // The five letters of "never" are still queued, so the read stopped at Esc.
  EXPECT_EQ(terminal.EventsLeft(), 5u) << "nothing is read after Esc";
  EXPECT_EQ(Screen().RowText(kRow, kFirst, kLast), std::string(34, '.') + "|");
}

TEST(Console, PlainKeyReadGivesZeroThenTheScanCode) {
  platform::ScriptedTerminal terminal;
  // An extended key is one event here but takes two reads, a zero and then its scan code. The
  // mouse event lies between two keys to show that ReadKey passes over it.
  terminal.Extended(platform::kScanDown).Key('a').Mouse(platform::kMouseDown).Key('b');
  std::vector<int> keys;
  bool waiting_after_zero = false;
  RunBody(terminal, [&] {
    keys.push_back(platform::ReadKey());
    // After the zero the scan code is still to be read, so KeyWaiting must say yes. A caller can
    // then fetch it without blocking.
    waiting_after_zero = platform::KeyWaiting();
    for (int i = 0; i < 3; ++i) keys.push_back(platform::ReadKey());
  });
  EXPECT_TRUE(waiting_after_zero);
  EXPECT_EQ(keys, (std::vector<int>{0, 80, 'a', 'b'})) << "the console never sees the mouse";
}

// The menus' read: keys as the plain key read gives them, and mouse events with their place while
// the terminal reports the mouse; a terminal without a mouse gives none.
TEST(Console, KeyOrMouseReadGivesTheMouseWithItsPlace) {
  for (const bool mouse : {true, false}) {
    SCOPED_TRACE(mouse);
    platform::ScriptedTerminal terminal(false, mouse);
    terminal.Extended(platform::kScanDown).Mouse(platform::kMouseLeftButton, 7, 9).Key('a');
    std::vector<platform::KeyOrMouse> read;
    RunBody(terminal, [&] {
      // Without a mouse the click gives nothing to read. A fourth read would find the input at its
      // end, so only three are made.
      for (int i = 0; i < (mouse ? 4 : 3); ++i) read.push_back(platform::ReadKeyOrMouse());
    });
    std::vector<std::string> shown;
    for (const platform::KeyOrMouse& input : read) {
      // Each input becomes a line of text, which lets one comparison cover its kind, code and
      // place, and makes a failure readable.
      shown.push_back((input.mouse ? "mouse " : "key ") + std::to_string(input.code) + " at " +
                      std::to_string(input.column) + "," + std::to_string(input.row));
    }
    // The extended key takes two reads here as well, and keys carry the place 0,0.
    std::vector<std::string> expected = {"key 0 at 0,0", "key 80 at 0,0"};
    if (mouse) expected.push_back("mouse 133 at 7,9");
    expected.push_back("key 97 at 0,0");
    EXPECT_EQ(shown, expected);
    const std::size_t waits = terminal.WaitKinds().size();
    for (std::size_t i = 0; i < waits; ++i) {
      // The kind of every wait is checked: the mouse is asked for only where the terminal has one.
      EXPECT_EQ(terminal.WaitKinds()[i],
                mouse ? platform::Awaited::kKeysAndMouse : platform::Awaited::kKeys);
    }
  }
}

TEST(Console, BreakKeyEndsTheRunWithCode255) {
  platform::ScriptedTerminal terminal;
  terminal.Key('a').Break().Key('b');
  int keys_read = 0;
  // Capturing has to begin before the run, as the "^C" is printed while the run ends.
  testing::internal::CaptureStdout();
  const int code = RunBody(terminal, [&] {
    // The loop has no exit of its own. The second ReadKey meets the break and does not return, so
    // the count stays at 1 and "b" is never read.
    for (;;) {
      platform::ReadKey();
      ++keys_read;
    }
  });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "^C\n");
  EXPECT_EQ(code, 255);
  EXPECT_EQ(keys_read, 1);
  EXPECT_TRUE(terminal.Restored());
}

TEST(Console, EndOfInputEndsTheRunAndRestoresTheTerminal) {
  platform::ScriptedTerminal terminal;
  // Nothing is queued, so the first wait finds the end of the input. The run ends with the same
  // code as after a break and does not wait for ever.
  const int code = RunBody(terminal, [] { platform::ReadLine(); });
  EXPECT_EQ(code, 255);
  EXPECT_TRUE(terminal.Restored());
}

TEST(Console, AFaultInsideTheRunRestoresTheTerminalAndGoesOn) {
  platform::ScriptedTerminal terminal;
  // The exception must come out of RunBody unchanged, and the terminal must already be restored by
  // the time it gets here.
  EXPECT_THROW(RunBody(terminal, [] { throw std::bad_alloc(); }), std::bad_alloc);
  EXPECT_TRUE(terminal.Restored());
}

}  // namespace
