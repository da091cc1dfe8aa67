// The order hook (help screen on F1, capture of the highlighted listing line on F3) and the order
// file's main-menu operations.
#include "orders/order_hook.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "browser/listing_browser.h"
#include "browser/pick_list.h"
#include "catalogue/working_files.h"
#include "orders/customer_form.h"
#include "orders/order_file.h"
#include "orders/print_order_form.h"
#include "platform/base/heap.h"
#include "platform/base/runtime.h"
#include "platform/files/text_lines.h"
#include "platform/screen/screen.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"
#include "support/privileges.h"
#include "support/test_support.h"

namespace {

using testing_support::PrintTo;

using platform::Screen;
using testing_support::CrLf;
using testing_support::Exists;
using testing_support::ReadFile;
using testing_support::RunBody;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Key codes come in two forms here: the scripted terminal is fed scan codes as extended keys,
// while GetKey returns the combined code, such as kKeyF3. The tests therefore queue kF3Scan but
// compare the result with kKeyF3.
constexpr std::uint8_t kF1Scan = platform::kScanF1;
constexpr std::uint8_t kF3Scan = platform::kScanF3;
constexpr std::uint8_t kListAttr = 0x30;  // black on cyan
constexpr std::uint8_t kBarAttr = 0x3F;   // white on cyan

// Adds blanks up to `width` but never cuts: the larger of the two sizes wins, so a text already
// longer than `width` comes back whole. Callers that need exactly 69 characters must pass a text
// no longer than that.
std::string Padded(std::string text, std::size_t width) {
  text.resize(std::max(width, text.size()), ' ');
  return text;
}

// Draws a list box the way the pick list lays it out at the top left: frame rows 1 and n + 2, item
// rows from row 2, the highlighted row with character 26 in column 2 and 27 after the text.
void DrawList(const std::vector<std::string>& lines, std::size_t highlighted) {
  // The longest line sets the width of the whole box, so the frame and both pointers stand in the
  // same columns on every row. With no lines it stays 0 and only an empty frame is drawn.
  std::size_t longest = 0;
  for (const auto& line : lines) longest = std::max(longest, line.size());
  // An item row is frame, pointer, two blanks, text padded to longest + 1, pointer and frame:
  // longest + 7 characters. The five extra dashes and two corners give the frame rows the same
  // width. A longest line of 73 makes the box exactly 80 columns wide.
  const std::string across(longest + 5, '\xC4');
  platform::FastWrite(1, 1, kListAttr, "\xDA" + across + "\xBF");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // `highlighted` counts from 1 while `i` counts from 0, so passing 0 would draw a list without
    // any highlighted row. Item i lands on screen row i + 2.
    const bool bar = i + 1 == highlighted;
    std::string row = "\xB3";
    row += bar ? '\x1A' : ' ';
    // These two blanks put the text at column 5, after the frame in column 1 and the pointer in
    // column 2. The captures expected below start at that column.
    row += "  " + Padded(lines[i], longest + 1);
    row += bar ? '\x1B' : ' ';
    row += '\xB3';
    platform::FastWrite(1, static_cast<int>(i) + 2, bar ? kBarAttr : kListAttr, row);
  }
  platform::FastWrite(1, static_cast<int>(lines.size()) + 2, kListAttr, "\xC0" + across + "\xD9");
}

// Runs `body` with the order state of a fresh run and the hook installed.
int RunWithHook(platform::ScriptedTerminal& terminal, const std::function<void()>& body) {
  // The order state is reset inside the run, so whatever an earlier test left in LastAnswer or
  // OrderLine is gone before `body` starts. The result is the run's exit code: 0 after a normal
  // end, 5 in the tests where a capture is denied access.
  return RunBody(terminal, [&] {
    orders::ResetOrders();
    platform::SetKeyHook(orders::OrderHook);
    body();
  });
}

// The highlighted line is shorter than its neighbour on purpose. The longest text has 37
// characters, so the text column is 38 wide (columns 5 to 42), the pointer stands in column 43 and
// the frame in 44. All of these lie before column 73, so the capture contains them.
TEST(OrderHook, CaptureOfAShortLineTakesThePointerAndTheFrameAlong) {
  TempFolder folder;
  const std::vector<std::string> lines = {"PC-0101  Alpha Writer 2.1", "PC-0102  Beta Calc",
                                          "PC-0103  Gamma Draw 4.0 paint program"};
  platform::ScriptedTerminal terminal;
  terminal.Extended(kF3Scan);
  platform::KeyCode key = 0;
  EXPECT_EQ(RunWithHook(terminal,
                        [&] {
                          DrawList(lines, 2);
                          key = platform::GetKey();
                        }),
            0);
  EXPECT_EQ(key, platform::kKeyF3) << "the hook leaves the key code as it is";
  // The text column is one wider than the longest line, then the pointer 27 and the frame 179;
  // blanks up to column 73. Above it, the longest line where it stands on its own row:
  //                                  "PC-0103  Gamma Draw 4.0 paint program"
  const std::string expected = Padded("PC-0102  Beta Calc                    \x1B\xB3", 69);
  // Padded does not cut, so a literal that grew past 69 characters would slip through. This stops
  // the test before a wrong expectation is compared with the file.
  ASSERT_EQ(expected.size(), 69u);
  EXPECT_EQ(ReadFile("ORDER.DAT"), expected + "\r\n");
  // 26 is the pointer character that the scan found in column 2 of the highlighted row. The scan
  // leaves the last character it read in LastAnswer.
  EXPECT_EQ(orders::LastAnswer, 26);
  EXPECT_EQ(orders::OrderLine.Str(), expected);
}

// At 73 characters the text fills columns 5 to 77, but a capture ends at column 73. Only 69
// characters fit, so the last four of the text, the pointer and the frame are all left out.
TEST(OrderHook, CaptureOfA73CharacterLineKeepsItsFirst69Characters) {
  TempFolder folder;
  std::string long_line;
  // The alphabet repeats after 26 letters, so a capture shifted by one column would show different
  // text. The 69th character, the last one kept, is 'Q' (68 % 26 = 16).
  for (int i = 0; long_line.size() < 73; ++i) long_line += static_cast<char>('A' + i % 26);
  const std::vector<std::string> lines = {"short", long_line, "other"};
  platform::ScriptedTerminal terminal;
  terminal.Extended(kF3Scan);
  RunWithHook(terminal, [&] {
    DrawList(lines, 2);
    platform::GetKey();
  });
  EXPECT_EQ(ReadFile("ORDER.DAT"), long_line.substr(0, 69) + "\r\n");
}

// The key between the two captures shows that a plain key writes nothing, and the earlier line
// shows that a capture adds to the file instead of replacing it. A repeated line is kept as a
// second order line, not dropped as a duplicate.
TEST(OrderHook, TwoCapturesOfOneLineAppendTwoIdenticalLines) {
  TempFolder folder;
  WriteFile("ORDER.DAT", CrLf({"an earlier line"}));
  platform::ScriptedTerminal terminal;
  terminal.Extended(kF3Scan).Key('x').Extended(kF3Scan);
  RunWithHook(terminal, [&] {
    DrawList({"one", "two"}, 1);
    // One read for each of the three queued keys: F3, x, F3. Both captures happen inside GetKey,
    // while the drawn list stays as it is.
    for (int i = 0; i < 3; ++i) platform::GetKey();
  });
  // The longest line has three characters, so the text column is four wide: "one" and a blank,
  // then the pointer and the frame, then blanks up to 69.
  const std::string line = Padded("one \x1B\xB3", 69);
  EXPECT_EQ(ReadFile("ORDER.DAT"), "an earlier line\r\n" + line + "\r\n" + line + "\r\n");
}

// The name is matched without regard to case. A capture that opened "ORDER.DAT" literally would
// leave two files in the folder on a case-sensitive file system, which the list of entries would
// show.
TEST(OrderHook, CaptureAppendsToTheOrderFileUnderItsExistingName) {
  TempFolder folder;
  WriteFile("order.dat", "");
  platform::ScriptedTerminal terminal;
  terminal.Extended(kF3Scan);
  RunWithHook(terminal, [&] {
    DrawList({"one"}, 1);
    platform::GetKey();
  });
  EXPECT_EQ(testing_support::FolderEntries(), std::vector<std::string>{"order.dat"});
  // One captured line is 69 characters plus CR LF, 71 bytes.
  EXPECT_EQ(ReadFile("order.dat").size(), 71u);
}

// F3 on an order file as an editor may leave it: the text ends at its first character 26 and its
// last line may lack its end. The captured line becomes the text's last line, after every line the
// text held, so the review and the letter show them all.
struct OrderTextCase {
  const char* name;
  std::string before;                // ORDER.DAT before the capture
  std::string kept;                  // what stays of it before the captured line
  std::vector<std::string> earlier;  // the text's lines before the captured one
};

class CaptureIntoOrderTextTest : public testing::TestWithParam<OrderTextCase> {};

// The result is checked twice: as raw bytes, which pins down what is cut or added before the new
// line, and as the lines a text reader finds, which proves that the captured line neither merges
// with the previous one nor hides behind an end mark.
TEST_P(CaptureIntoOrderTextTest, TheLineFollowsEveryEarlierLine) {
  const OrderTextCase& c = GetParam();
  TempFolder folder;
  WriteFile("ORDER.DAT", c.before);
  platform::ScriptedTerminal terminal;
  terminal.Extended(kF3Scan);
  EXPECT_EQ(RunWithHook(terminal,
                        [] {
                          DrawList({"one"}, 1);
                          platform::GetKey();
                        }),
            0);
  const std::string line = Padded("one \x1B\xB3", 69);
  const std::string after = ReadFile("ORDER.DAT");
  EXPECT_EQ(after, c.kept + line + "\r\n");
  std::vector<std::string> lines;
  // The pieces are views into `after`, so they are copied into strings of their own and `after`
  // has to outlive the loop.
  for (const std::string_view shown : platform::SplitTextLines(after)) lines.emplace_back(shown);
  std::vector<std::string> expected = c.earlier;
  expected.push_back(line);
  EXPECT_EQ(lines, expected);
}

// Two repairs are covered, alone and together: cutting the text at its first character 26, and
// completing an unended last line. "old line" gains CR LF, "old line\r" gains just the line feed
// it lacks, and "old line\r\n" gains nothing. An empty text gets no line end, so the captured line
// is then its first line.
INSTANTIATE_TEST_SUITE_P(
    OrderHook, CaptureIntoOrderTextTest,
    testing::Values(
        OrderTextCase{.name = "WholeLines",
                      .before = "old line\r\n",
                      .kept = "old line\r\n",
                      .earlier = {"old line"}},
        OrderTextCase{.name = "EmptyFile", .before = "", .kept = "", .earlier = {}},
        OrderTextCase{.name = "EndMarkAfterTheLastLine",
                      .before = "old line\r\n\x1A",
                      .kept = "old line\r\n",
                      .earlier = {"old line"}},
        OrderTextCase{.name = "TextAfterTheEndMark",
                      .before = "old line\r\n\x1A"
                                "after the end\r\n\x1A",
                      .kept = "old line\r\n",
                      .earlier = {"old line"}},
        OrderTextCase{.name = "OnlyAnEndMark", .before = "\x1A", .kept = "", .earlier = {}},
        OrderTextCase{.name = "NoLastLineEnd",
                      .before = "first\r\nold line",
                      .kept = "first\r\nold line\r\n",
                      .earlier = {"first", "old line"}},
        OrderTextCase{.name = "EndMarkAfterAnUnendedLine",
                      .before = "old line\x1A",
                      .kept = "old line\r\n",
                      .earlier = {"old line"}},
        OrderTextCase{.name = "LastLineEndedByACarriageReturn",
                      .before = "old line\r",
                      .kept = "old line\r\n",
                      .earlier = {"old line"}},
        // A lone line feed is an ordinary character: the line it stands in is not ended yet.
        OrderTextCase{.name = "LastLineEndsInALoneLineFeed",
                      .before = "old line\n",
                      .kept = "old line\n\r\n",
                      .earlier = {"old line\n"}},
        OrderTextCase{.name = "EmptyLastLine",
                      .before = "old line\r\n\r\n",
                      .kept = "old line\r\n\r\n",
                      .earlier = {"old line", ""}}),
    testing_support::CaseName());

// With no character 26 in column 2 of any row, the scan runs through to row 25 and gives up. The Q
// placed there shows how far it went, and the screen comparison shows that a failed capture draws
// nothing, not even a message.
TEST(OrderHook, CaptureWithoutAHighlightedRowWritesNothing) {
  TempFolder folder;
  platform::ScriptedTerminal terminal;
  terminal.Extended(kF3Scan);
  platform::VirtualScreen before;
  RunWithHook(terminal, [&] {
    platform::WriteAt(1, 25, 7, 0, " Q");  // column 2 of the last row
    // Taken after the Q is drawn and before the key is read, so any difference found later comes
    // from the hook.
    before = Screen();
    platform::GetKey();
  });
  EXPECT_FALSE(Exists("ORDER.DAT"));
  EXPECT_EQ(orders::LastAnswer, 'Q') << "the scan keeps the last character it read";
  EXPECT_EQ(Screen().cells, before.cells);
}

// What LastAnswer holds after a sequence of keys read through GetKey.
struct AnswerCase {
  const char* name;
  bool highlighted_row;  // a row showing character 26 in column 2 (row 3)
  char row25_column2;
  std::vector<std::pair<bool, std::uint8_t>> keys;  // (extended, code)
  std::uint8_t expected;
  std::size_t lines_written;
};

// Walks through the ways LastAnswer can and cannot change. The cases show that F3 alone sets it:
// to 26 if a highlighted row is found, otherwise to the character in column 2 of row 25. F1, plain
// keys and other extended keys leave it as it was.
TEST(OrderHook, LastAnswerAfterKeySequences) {
  const std::vector<AnswerCase> cases = {
      {.name = "no key",
       .highlighted_row = true,
       .row25_column2 = ' ',
       .keys = {},
       .expected = 0,
       .lines_written = 0},
      {.name = "plain keys",
       .highlighted_row = true,
       .row25_column2 = ' ',
       .keys = {{false, 'y'}, {false, platform::kCharEnter}},
       .expected = 0,
       .lines_written = 0},
      {.name = "F3 on a highlighted row",
       .highlighted_row = true,
       .row25_column2 = ' ',
       .keys = {{true, kF3Scan}},
       .expected = 26,
       .lines_written = 1},
      {.name = "F3 without one",
       .highlighted_row = false,
       .row25_column2 = 'Z',
       .keys = {{true, kF3Scan}},
       .expected = 'Z',
       .lines_written = 0},
      {.name = "F3 without one on a blank screen",
       .highlighted_row = false,
       .row25_column2 = ' ',
       .keys = {{true, kF3Scan}},
       .expected = ' ',
       .lines_written = 0},
      {.name = "F1 leaves it",
       .highlighted_row = true,
       .row25_column2 = ' ',
       .keys = {{true, kF1Scan}, {false, platform::kCharEnter}},
       .expected = 0,
       .lines_written = 0},
      {.name = "keys after F3 leave it",
       .highlighted_row = true,
       .row25_column2 = ' ',
       .keys = {{true, kF3Scan}, {false, 'Y'}, {true, platform::kScanUp}},
       .expected = 26,
       .lines_written = 1},
      {.name = "other extended keys",
       .highlighted_row = true,
       .row25_column2 = ' ',
       .keys = {{true, platform::kScanF2}, {true, platform::kScanF4}},
       .expected = 0,
       .lines_written = 0},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    platform::ScriptedTerminal terminal;
    // Counts the GetKey calls the body has to make, which can be fewer than the queued keys. For
    // F1 followed by Enter it ends at 1: GetKey takes the F1, and the help screen takes the Enter
    // before that same call returns.
    std::size_t reads = 0;
    for (const auto& [extended, code] : c.keys) {
      if (extended) {
        terminal.Extended(code);
      } else {
        terminal.Key(code);
      }
      if (!(extended && code == kF1Scan)) ++reads;  // the help screen's Enter is its own read
    }
    // A value no case expects. RunWithHook resets it to 0, so a case expecting 0 also proves that
    // the reset took place and that no key changed the value afterwards.
    orders::LastAnswer = 99;
    RunWithHook(terminal, [&] {
      if (c.highlighted_row) DrawList({"first", "second"}, 2);
      // Drawn after the list, so that column 2 of row 25 holds the case's character whatever is
      // above it. The scan reaches this cell only if no earlier row is highlighted.
      platform::FastWrite(2, 25, 0x07, std::string(1, c.row25_column2));
      for (std::size_t i = 0; i < reads; ++i) platform::GetKey();
    });
    EXPECT_EQ(orders::LastAnswer, c.expected);
    const std::string order = ReadFile("ORDER.DAT");
    // The size alone tells how many lines were captured, since each takes 71 bytes whatever its
    // text.
    EXPECT_EQ(order.size(), c.lines_written * 71);
  }
}

// Compares the cursor's position and shape as well as the cells. A help screen that put back the
// text but left the cursor visible or moved would otherwise pass as a full restore.
bool SameScreen(const platform::VirtualScreen& a, const platform::VirtualScreen& b) {
  return a.cells == b.cells && a.cursor_column == b.cursor_column && a.cursor_row == b.cursor_row &&
         a.cursor_shape == b.cursor_shape;
}

// Checks the help in three stages from the screens recorded at each wait for a key: as it first
// appears, after text was typed over it, and the screen left once Enter has closed it.
TEST(OrderHook, HelpScreenShowsTheHelpAndRestoresTheScreenExactly) {
  TempFolder folder;
  platform::ScriptedTerminal terminal;
  terminal.Extended(kF1Scan).Type("abc").Enter();
  platform::VirtualScreen before;
  platform::KeyCode key = 0;
  EXPECT_EQ(RunWithHook(terminal,
                        [&] {
                          // Each row gets its own letter and its own attribute, so a restore that
                          // is off by a row or loses the colours cannot go unnoticed. The largest
                          // attribute, 25 * 9 = 225, still fits in a byte.
                          for (int row = 1; row <= 25; ++row) {
                            platform::FastWrite(1, row, static_cast<std::uint8_t>(row * 9),
                                                std::string(80, static_cast<char>('a' + row)));
                          }
                          DrawList({"alpha", "beta"}, 1);
                          // An unusual cursor position and a hidden cursor, so that restoring to a
                          // default state would fail the comparison. The position also decides
                          // where the typed characters appear: row 23, below the help box, which
                          // ends at row 21.
                          platform::SetCursor(7, 23);
                          platform::HideCursor();
                          before = Screen();
                          key = platform::GetKey();
                        }),
            0);
  EXPECT_EQ(key, platform::kKeyF1);
  EXPECT_TRUE(SameScreen(Screen(), before));
  EXPECT_FALSE(Exists("ORDER.DAT"));

  // Waits: the key read, then the help screen's line input before each of its four keys.
  ASSERT_EQ(terminal.Waits().size(), 5u);
  // Wait 0 is GetKey waiting for F1, so wait 1 is the help just drawn with nothing typed yet.
  // Waits 2 to 4 follow a, b and c, and the last of them comes before Enter.
  const platform::VirtualScreen& help = terminal.Waits()[1];
  EXPECT_EQ(help.At(3, 2).character, 218);
  EXPECT_EQ(help.At(60, 21).character, 217);
  EXPECT_EQ(help.At(3, 2).attr, 0x30);
  // The box spans columns 3 to 60, so the range 4 to 59 is the 56 characters between its side
  // frames.
  EXPECT_EQ(help.RowText(3, 4, 59), "      Make a copy of this disk & give it to a friend.   ");
  EXPECT_EQ(help.RowText(6, 4, 59), " Up & Down arrow keys - move up or down one screen line.");
  EXPECT_EQ(help.RowText(13, 4, 59), "  the F3 key and the program name and number will be    ");
  EXPECT_EQ(help.RowText(20, 4, 59), "               Press <enter> to continue.               ");
  EXPECT_EQ(help.RowText(19, 4, 59), std::string(56, ' '));
  EXPECT_EQ(help.At(4, 12).attr, 0x30);
  EXPECT_EQ(help.At(61, 10).character, before.At(61, 10).character) << "nothing right of it";
  // The typed characters show at the cursor while the help is shown.
  EXPECT_EQ(terminal.Waits()[4].RowText(23, 7, 9), "abc");
}

// If the help screen kept its saved copy after closing, the RestoreScreen call would bring back
// the old screen and wipe out the text written since. The text surviving, together with a window
// count of 0, shows that nothing is left held.
TEST(OrderHook, HelpScreenFreesItsSlot) {
  platform::ScriptedTerminal terminal;
  terminal.Extended(kF1Scan).Enter();
  bool changed_after = false;
  RunWithHook(terminal, [&] {
    platform::GetKey();
    platform::WriteAt(1, 1, 7, 0, "changed");
    platform::RestoreScreen(5);  // an empty slot restores nothing
    changed_after = Screen().RowText(1, 1, 7) == "changed";
  });
  EXPECT_TRUE(changed_after);
  EXPECT_EQ(platform::OpenWindowCount(), 0);
}

// The hook belongs to GetKey alone. A highlighted list is on screen throughout, so if ReadKey or
// ReadLine called the hook, F3 would write an order line and F1 would open the help.
TEST(OrderHook, ConsoleKeyReadsNeverReachTheHook) {
  TempFolder folder;
  platform::ScriptedTerminal terminal;
  terminal.Extended(kF3Scan).Extended(kF1Scan).Extended(kF3Scan).Type("ok").Enter();
  // Both start at 1 so that the 0 expected in `first` must come from the read. An extended key
  // takes two ReadKey calls: 0 first, then the scan code.
  std::uint8_t first = 1, second = 1;
  std::string line;
  platform::VirtualScreen before;
  EXPECT_EQ(RunWithHook(terminal,
                        [&] {
                          DrawList({"alpha"}, 1);
                          before = Screen();
                          first = platform::ReadKey();
                          second = platform::ReadKey();
                          line = platform::ReadLine();  // F1 and F3 are ignored by line input
                        }),
            0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, kF3Scan);
  EXPECT_EQ(line, "ok");
  EXPECT_FALSE(Exists("ORDER.DAT"));
  EXPECT_EQ(orders::LastAnswer, 0);
  // Looks at every screen recorded at a wait, not just the final one, because a help window that
  // opened and closed again would leave no trace at the end.
  for (const auto& wait : terminal.Waits()) {
    EXPECT_NE(wait.RowText(3, 4, 59).substr(0, 12), "      Make a") << "no help window";
  }
}

// A capture that cannot create or append to the order file: the run ends at once with access
// denied, reported at the failing step after the line that names an order file that is not a
// plain file, the screen as it was and no file changed.
struct CaptureFailureCase {
  // The cases differ in how the order file is made unusable and in the step at which that is
  // noticed. The test body stays the same for all of them.
  std::string name;
  std::function<void()> plant;  // makes the folder so, inside a fresh one
  // The place that the run-time error report names. It tells apart a failure to create the order
  // file from a failure to append to it, which share error number 5.
  std::uint32_t place;
  // Files that must hold what they held before the capture.
  std::vector<std::pair<std::string, std::string>> kept;
  std::string refusal;  // the line before the report, if any
  // Run as an ordinary user would, whom a file's mode stops (the superuser too, without the
  // capabilities that pass over it).
  bool as_ordinary_user = false;
};

using CaptureFailureTest = testing::TestWithParam<CaptureFailureCase>;

// The order of steps matters: the folder is prepared with full rights, the privileges are dropped
// only for the run itself, and they are restored before the files are inspected.
TEST_P(CaptureFailureTest, EndsWithAccessDeniedAndChangesNothing) {
  const CaptureFailureCase& c = GetParam();
  TempFolder folder;
  c.plant();
  platform::ScriptedTerminal terminal;
  terminal.Extended(kF3Scan);
  platform::VirtualScreen before;
  // An optional lets the privileges be dropped for only some of the cases and given back at a
  // chosen moment, before the end of the scope.
  std::optional<testing_support::WithoutFilePrivileges> ordinary_user;
  if (c.as_ordinary_user) ordinary_user.emplace();
  testing::internal::CaptureStderr();
  const int code = RunWithHook(terminal, [&] {
    DrawList({"alpha"}, 1);
    before = Screen();
    platform::GetKey();
  });
  const std::string report = testing::internal::GetCapturedStderr();
  ordinary_user.reset();
  // One case makes the folder read-only. Write permission has to return before the temporary
  // folder can be emptied, and doing it ahead of the checks covers a failed check too.
  chmod(".", 0755);
  EXPECT_EQ(code, 5);
  // The refusal line comes first and only in cases that name one. A plain file stopped by its mode
  // yields the run-time error report alone.
  const std::string refusal = c.refusal.empty() ? "" : "catalog: " + c.refusal + "\n";
  EXPECT_EQ(report, refusal + platform::RunTimeErrorReport(5, c.place) + "\n");
  EXPECT_TRUE(SameScreen(Screen(), before)) << "the screen is left unchanged";
  for (const auto& [name, content] : c.kept) {
    // A case may have left the file without read permission, which would make its content
    // impossible to compare for an ordinary user. Adding the permission changes the mode but not
    // the bytes.
    std::filesystem::permissions(name, std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(ReadFile(name), content) << name;
  }
}

// An order file that is no plain file or cannot be read fails at the create step. One that can be
// read but not written passes that step and fails at the append step, so the expected place
// differs.
INSTANTIATE_TEST_SUITE_P(
    OrderHook, CaptureFailureTest,
    testing::Values(
        CaptureFailureCase{"OrderFileIsAFolder",
                           [] { ASSERT_EQ(mkdir("ORDER.DAT", 0755), 0); },
                           platform::kPlaceOrderCreate,
                           {},
                           "ORDER.DAT: a directory, not a plain file"},
        // A link is followed neither for reading nor for writing: the file cannot be created.
        CaptureFailureCase{"OrderFileIsALink",
                           [] {
                             // The content is compared afterwards under the target's own name, so
                             // a capture written through the link would show up here.
                             WriteFile("elsewhere", "kept\r\n");
                             ASSERT_EQ(symlink("elsewhere", "ORDER.DAT"), 0);
                           },
                           platform::kPlaceOrderCreate,
                           {{"elsewhere", "kept\r\n"}},
                           "ORDER.DAT: a symbolic link, not a plain file"},
        CaptureFailureCase{"ReadOnlyFolder",
                           [] {
                             // The file has to exist before the folder loses its write permission,
                             // or an ordinary user could not create it.
                             WriteFile("ORDER.DAT", "kept\r\n");
                             ASSERT_EQ(chmod("ORDER.DAT", 0444), 0);
                             ASSERT_EQ(chmod(".", 0555), 0);
                           },
                           platform::kPlaceOrderAppend,
                           {{"ORDER.DAT", "kept\r\n"}},
                           "",
                           true},
        // An order file that cannot be read is not taken for a missing one: it keeps its lines.
        CaptureFailureCase{"WriteOnlyOrderFile",
                           [] {
                             WriteFile("ORDER.DAT", "kept\r\n");
                             ASSERT_EQ(chmod("ORDER.DAT", 0200), 0);
                           },
                           platform::kPlaceOrderCreate,
                           {{"ORDER.DAT", "kept\r\n"}},
                           "",
                           true}),
    testing_support::CaseName());

// The mixed-case name shows that emptying the file finds it as a capture does. The folder must
// still hold one entry, so neither a second file nor a renamed one is accepted.
TEST(OrderHook, CreateEmptyOrderFileTruncatesUnderTheExistingName) {
  TempFolder folder;
  WriteFile("Order.Dat", CrLf({"one", "two"}));
  platform::ScriptedTerminal terminal;
  RunBody(terminal, [] { orders::CreateEmptyOrderFile(); });
  EXPECT_EQ(testing_support::FolderEntries(), std::vector<std::string>{"Order.Dat"});
  EXPECT_EQ(ReadFile("Order.Dat"), "");
}

// All four values are set to something other than their reset state first, so none of the checks
// can pass merely because nothing had touched them.
TEST(OrderHook, ResetOrdersForgetsTheRun) {
  orders::LastAnswer = 'Y';
  orders::OrderLine = "line";
  orders::CustomerDetails.Name = "Name";
  orders::CustomerDetails.Phone = "555";
  orders::ResetOrders();
  EXPECT_EQ(orders::LastAnswer, 0);
  EXPECT_TRUE(orders::OrderLine.Empty());
  EXPECT_TRUE(orders::CustomerDetails.Name.Empty());
  EXPECT_TRUE(orders::CustomerDetails.Phone.Empty());
}

// The order file's main-menu operations.

TEST(OrderFile, StartNewOrderFetchesTheLetterheadAndEmptiesTheOrder) {
  // The archive is copied in under the name that StartNewOrder looks for. The old order lines are
  // there to show that they are dropped and not carried over into the new order.
  TempFolder folder;
  std::filesystem::copy_file(testing_support::DemoArchive(), "CATALOG.VRX");
  WriteFile("ORDER.DAT", CrLf({"an old line", "another"}));
  platform::ScriptedTerminal terminal;
  EXPECT_EQ(RunBody(terminal,
                    [] {
                      // Gives row 1 something to lose; on a screen that was blank from the start,
                      // the check for a cleared row would prove nothing.
                      platform::Write("left on the screen");
                      orders::StartNewOrder();
                    }),
            0);
  EXPECT_EQ(ReadFile("ORDER.DAT"), "");
  // The demo's letterhead is written with LF line ends; its member has CR LF after each line.
  std::vector<std::string> letterhead;
  // Reading by lines drops the LF ends, and CrLf then puts CR LF after each line. The comparison
  // is therefore about the text and not about how the demo folder stores it.
  std::istringstream source(ReadFile(testing_support::DemoFolder() + "/LETHEAD.DAT"));
  for (std::string line; std::getline(source, line);) letterhead.push_back(line);
  ASSERT_FALSE(letterhead.empty());
  EXPECT_EQ(ReadFile("LETHEAD.DAT"), CrLf(letterhead));
  EXPECT_EQ(Screen().RowText(1), std::string(80, ' ')) << "the extraction clears the screen";
  EXPECT_EQ(catalogue::CurrentFile.Str(), "LETHEAD.DAT");
}

// A missing archive is not an error for the run: the exit code stays 0, the letterhead is simply
// absent and the order is emptied all the same.
TEST(OrderFile, StartNewOrderWithoutTheArchiveStillEmptiesTheOrder) {
  TempFolder folder;
  WriteFile("ORDER.DAT", CrLf({"an old line"}));
  platform::ScriptedTerminal terminal;
  EXPECT_EQ(RunBody(terminal, [] { orders::StartNewOrder(); }), 0);
  EXPECT_EQ(ReadFile("ORDER.DAT"), "");
  EXPECT_FALSE(Exists("LETHEAD.DAT"));
}

// Existence is checked separately from content, so that an empty result is known to come from a
// file that was really created.
TEST(OrderFile, StartNewOrderCreatesTheOrderFileWhenThereIsNone) {
  TempFolder folder;
  platform::ScriptedTerminal terminal;
  RunBody(terminal, [] { orders::StartNewOrder(); });
  EXPECT_TRUE(Exists("ORDER.DAT"));
  EXPECT_EQ(ReadFile("ORDER.DAT"), "");
}

TEST(OrderFile, ReviewOrderBrowsesTheOrderFileInsideOneHeapMark) {
  TempFolder folder;
  const std::string order = CrLf({Padded("PC-0101  Alpha Writer", 69), Padded("PC-0102", 69)});
  WriteFile("ORDER.DAT", order);
  platform::ScriptedTerminal terminal;
  terminal.Key(platform::kCharEsc);
  // The two values start out different, so the comparison cannot succeed if the body ended before
  // setting them.
  std::size_t used_before = 1, used_after = 2;
  EXPECT_EQ(RunBody(terminal,
                    [&] {
                      browser::PickListDefaults();
                      // Something is already on the heap when the review starts. Releasing too
                      // much, such as the whole heap, would then lower the used size and fail just
                      // as a leak would raise it.
                      platform::HeapAllocate(100);
                      used_before = platform::HeapUsed();
                      orders::ReviewOrder();
                      used_after = platform::HeapUsed();
                    }),
            0);
  EXPECT_EQ(used_before, used_after);
  EXPECT_EQ(catalogue::CurrentFile.Str(), "ORDER.DAT");
  EXPECT_EQ(ReadFile("ORDER.DAT"), order) << "the review only reads";
  EXPECT_EQ(testing_support::FolderEntries(), std::vector<std::string>{"ORDER.DAT"});
}

// The review shows the same file the capture writes to. The list on screen keeps the lines it was
// opened with, while the file gains a third line equal to the second.
TEST(OrderFile, CaptureDuringTheReviewAppendsTheHighlightedOrderLineOnceMore) {
  TempFolder folder;
  const std::string first = Padded("PC-0101  Alpha Writer", 69);
  const std::string second = Padded("PC-0102  Beta Calc", 69);
  WriteFile("ORDER.DAT", CrLf({first, second}));
  platform::ScriptedTerminal terminal;
  terminal.Extended(platform::kScanDown)
      .Extended(kF3Scan)
      .Key(platform::kCharEsc);  // Down, F3, Esc
  EXPECT_EQ(RunWithHook(terminal,
                        [] {
                          browser::PickListDefaults();
                          orders::ReviewOrder();
                        }),
            0);
  EXPECT_EQ(terminal.EventsLeft(), 0u);
  // The 69 characters of an order line fill the text column (70 wide) but for one blank.
  EXPECT_EQ(ReadFile("ORDER.DAT"), CrLf({first, second, second}));
  // The list on screen did not change.
  ASSERT_EQ(terminal.Waits().size(), 3u);
  // Wait 1 follows the Down key and wait 2 follows the capture, so these are the screens just
  // before and just after F3.
  EXPECT_EQ(terminal.Waits()[2].cells, terminal.Waits()[1].cells);
  EXPECT_EQ(terminal.Waits()[2].RowText(3, 5, 22), "PC-0102  Beta Calc");
}

// Runs the capture against the real browser instead of a drawn imitation, which ties DrawList's
// layout to the one the hook meets in use.
TEST(OrderHook, CaptureFromTheListingBrowser) {
  struct Case {
    const char* name;
    std::vector<std::string> listing;
    int downs;
    std::string expected;
  };
  // The same 73-character shape as in the drawn list, so the browser's own rows must be cut at 69
  // characters too.
  std::string long_line;
  for (int i = 0; long_line.size() < 73; ++i) long_line += static_cast<char>('a' + i % 26);
  const std::vector<Case> cases = {
      {.name = "short lines",
       .listing = {"Alpha 1.0", "Beta utilities 2", "Gamma"},
       .downs = 1,
       .expected = Padded("Beta utilities 2 \x1B\xB3", 69)},
      {.name = "73-character lines",
       .listing = {long_line, long_line + "", "x"},
       .downs = 0,
       .expected = long_line.substr(0, 69)},
      {.name = "the last of forty lines",
       .listing = std::vector<std::string>(40, "line"),
       .downs = 39,
       .expected = Padded("line \x1B\xB3", 69)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteFile("LISTING.LST", CrLf(c.listing));
    platform::ScriptedTerminal terminal;
    // The first line is highlighted at the start, so 39 steps down reach the last of forty. Forty
    // items do not fit on 25 rows, so the list must scroll, and the hook has to find the
    // highlighted row wherever it then stands.
    for (int i = 0; i < c.downs; ++i) terminal.Extended(platform::kScanDown);
    terminal.Extended(kF3Scan).Key(platform::kCharEsc);
    EXPECT_EQ(RunWithHook(terminal,
                          [] {
                            browser::PickListDefaults();
                            catalogue::CurrentFile = "LISTING.LST";
                            platform::ClearScreen();
                            // The mark is set and released around the browser here, while
                            // ReviewOrder does this by itself. Whatever the browser allocates is
                            // given back before the run ends.
                            const platform::HeapMark mark = platform::MarkHeap();
                            browser::BrowseListing();
                            platform::ReleaseHeap(mark);
                          }),
              0);
    EXPECT_EQ(ReadFile("ORDER.DAT"), c.expected + "\r\n");
    EXPECT_EQ(orders::LastAnswer, 26);
  }
}

}  // namespace
