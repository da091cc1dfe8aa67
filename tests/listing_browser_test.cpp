// The listing browser, headless: loading a listing file into its block, the browse screen and
// the places the order hook reads, the missing-file window, and a whole listing visit.
#include "browser/listing_browser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "browser/pick_list.h"
#include "catalogue/working_files.h"
#include "platform/base/heap.h"
#include "platform/screen/screen.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"
#include "support/test_support.h"

namespace {

using testing_support::PrintTo;

using platform::VirtualScreen;
using testing_support::CrLf;
using testing_support::RunBody;
using testing_support::TempFolder;
using testing_support::WriteFile;

constexpr const char* kListingName = "GAMES1.LST";
constexpr std::string_view kPrompt = "Press F1 key for a help screen.";
const std::string kHints[] = {
    " Anytime you see a listing you wish to order, you may save the number and name",
    " of the listing so it can be printed later on the order form by pressing the  ",
    " F3 key when the listing header is highlighted.   No remembering, no writing. ",
};

std::string Repeated(std::string_view glyph, int count) {
  std::string line;
  for (int i = 0; i < count; ++i) line += glyph;
  return line;
}
std::string Across(int count) {
  return Repeated("─", count);
}

// Line `i` of `count` made up lines: "Line 001 ..." padded with dots to `length` characters.
std::vector<std::string> MadeUpLines(int count, int length) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) {
    std::string number = std::to_string(i);
    std::string line = "Line " + std::string(3 - number.size(), '0') + number;
    line.resize(static_cast<std::size_t>(length), '.');
    lines.push_back(line);
  }
  return lines;
}

// The lines held in the block, by the slot arithmetic: slot i at byte 74 * (i - 1).
std::vector<std::string> BlockLines() {
  std::vector<std::string> lines;
  for (int i = 1; i <= browser::ListingCount; ++i) {
    const std::uint8_t* slot = browser::ListingBlock + 74 * (i - 1);
    lines.emplace_back(reinterpret_cast<const char*>(slot + 1), slot[0]);
  }
  return lines;
}

// Browses `contents` as the listing file inside one heap mark, with `keys` queued.
struct Browse {
  int exit_code = 0;
  std::vector<VirtualScreen> waits;
  VirtualScreen after;
};

Browse BrowseFile(const std::string& contents, platform::ScriptedTerminal& terminal) {
  TempFolder folder;
  WriteFile(kListingName, contents);
  Browse browse;
  browse.exit_code = RunBody(terminal, [] {
    browser::PickListDefaults();
    catalogue::CurrentFile = kListingName;
    const platform::HeapMark mark = platform::MarkHeap();
    browser::BrowseListing();
    platform::ReleaseHeap(mark);
  });
  browse.waits = terminal.Waits();
  browse.after = platform::Screen();
  return browse;
}

// ---------------------------------------------------------------------------------------------
// Loading.

struct LoadCase {
  const char* name;
  std::string contents;
  std::vector<std::string> lines;
};

class ListingLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(ListingLoad, StoresOneLinePerSlot) {
  const LoadCase& c = GetParam();
  TempFolder folder;
  WriteFile(kListingName, c.contents);
  platform::ScriptedTerminal terminal;
  std::vector<std::string> lines;
  std::size_t taken = 0;
  bool loaded = false;
  const int exit_code = RunBody(terminal, [&] {
    catalogue::CurrentFile = kListingName;
    const std::size_t before = platform::HeapUsed();
    loaded = browser::LoadListing();
    taken = platform::HeapUsed() - before;
    lines = BlockLines();
  });
  EXPECT_EQ(exit_code, 0);
  EXPECT_TRUE(loaded);
  EXPECT_EQ(taken, 65490u);
  EXPECT_EQ(lines, c.lines);
}

const std::string k100 = std::string(50, 'a') + std::string(50, 'B');

INSTANTIATE_TEST_SUITE_P(
    Listing, ListingLoad,
    testing::Values(
        LoadCase{"EmptyFileIsOneEmptyLine", "", {""}},
        LoadCase{"CrLfLines", "one\r\ntwo\r\nthree\r\n", {"one", "two", "three"}},
        LoadCase{"NoFinalLineEnd", "one\r\ntwo", {"one", "two"}},
        LoadCase{"FinalEmptyLine", "one\r\ntwo\r\n\r\n", {"one", "two", ""}},
        LoadCase{"CtrlZInTheMiddleEndsTheText", "one\r\ntwo\x1Athree\r\nfour\r\n", {"one", "two"}},
        LoadCase{"CtrlZAtLineStart", "one\r\n\x1Atwo\r\n", {"one"}},
        LoadCase{"LoneCrEndsLoneLfDoesNot", "a\rb\nc\r\nd", {"a", "b\nc", "d"}},
        LoadCase{"LongLineCutTo73", k100 + "\r\nnext line\r\n", {k100.substr(0, 73), "next line"}},
        LoadCase{"Exactly73Kept", std::string(73, 'x') + "\r\n", {std::string(73, 'x')}},
        LoadCase{"At885LinesAllKept", CrLf(MadeUpLines(885, 20)), MadeUpLines(885, 20)},
        LoadCase{"Over885LinesLoadsFirst885", CrLf(MadeUpLines(900, 20)), MadeUpLines(885, 20)}),
    testing_support::CaseName());

TEST(ListingLoad, MissingFileShowsTheWindowUntilEnterAndTakesNothing) {
  TempFolder folder;
  platform::ScriptedTerminal terminal;
  terminal.Type("xy").Enter();
  VirtualScreen before;
  std::size_t heap_before = 0, heap_after = 0;
  bool loaded = true;
  const int exit_code = RunBody(terminal, [&] {
    platform::WriteAt(1, 12, 7, 0, std::string(80, '='));
    platform::SetCursor(4, 5);
    before = platform::Screen();
    heap_before = platform::HeapUsed();
    browser::ListingCount = 7;
    catalogue::CurrentFile = "NOSUCH.LST";
    loaded = browser::LoadListing();
    heap_after = platform::HeapUsed();
  });
  EXPECT_EQ(exit_code, 0);  // returned after Enter, reading no further key
  EXPECT_FALSE(loaded);
  EXPECT_EQ(browser::ListingCount, 7);
  EXPECT_EQ(browser::ListingBlock, nullptr);
  EXPECT_EQ(heap_after, heap_before);
  const auto& waits = terminal.Waits();
  ASSERT_EQ(waits.size(), 3u);  // x, y, Enter
  const VirtualScreen& window = waits[0];
  EXPECT_EQ(window.RowText(9, 20, 60), "╔" + Repeated("═", 39) + "╗");
  EXPECT_EQ(window.At(20, 12).character, 186);
  EXPECT_EQ(window.At(60, 15).character, 188);
  EXPECT_EQ(window.At(21, 10).attr, 0x63);  // cyan on brown
  EXPECT_EQ(window.At(59, 14).attr, 0x63);
  EXPECT_EQ(window.RowText(12, 21, 59),
            std::string(4, ' ') + "File doesn't exist" + std::string(17, ' '));
  EXPECT_EQ(window.cursor_column, 1);  // after the line end
  EXPECT_EQ(window.cursor_row, 13);
  EXPECT_EQ(waits[2].RowText(13, 1, 2), "xy");  // typed characters echoed
  // Afterwards the window is gone and the screen is as before, but for the typed characters:
  // the line end after the message put the cursor at column 1 of row 13, outside the window,
  // so their echo is not covered by what the window saved.
  VirtualScreen expected = before;
  expected.At(1, 13).character = 'x';
  expected.At(2, 13).character = 'y';
  EXPECT_EQ(platform::Screen().cells, expected.cells);
  EXPECT_EQ(platform::Screen().cursor_column, 4);
  EXPECT_EQ(platform::Screen().cursor_row, 5);
}

// ---------------------------------------------------------------------------------------------
// The browse screen: where the list, the prompt and the hint box lie.

// The box's rows as the screen shows them, from column 1 to the right frame; the prompt's row
// without the blanks at its end.
struct PlacesCase {
  const char* name;
  std::vector<std::string> lines;  // written with CR LF after each; {} is the empty file
  int rows;                        // item rows shown
  std::string top;                 // row 1
  std::string first;               // row 2: the first line, highlighted
  std::string bottom;              // row `rows` + 2
  std::string row20;
};

// The number of characters (UTF-8 sequences) of `text`.
int Glyphs(const std::string& text) {
  int count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

class ListingScreen : public testing::TestWithParam<PlacesCase> {};

TEST_P(ListingScreen, PutsEveryPartInItsPlace) {
  const PlacesCase& c = GetParam();
  const int n = c.rows;
  const int right = Glyphs(c.top);
  platform::ScriptedTerminal terminal;
  terminal.Enter();
  const Browse browse = BrowseFile(CrLf(c.lines), terminal);
  ASSERT_EQ(browse.exit_code, 0);
  ASSERT_EQ(browse.waits.size(), 1u);
  const VirtualScreen& s = browse.waits[0];

  // The frame, black on cyan, and the highlighted first line, white on cyan.
  EXPECT_EQ(s.RowText(1, 1, right), c.top);
  EXPECT_EQ(s.RowText(2, 1, right), c.first);
  EXPECT_EQ(s.RowText(n + 2, 1, right), c.bottom);
  for (int row = 2; row <= n + 1; ++row) {
    EXPECT_EQ(s.At(1, row).character, 179) << row;
    if (c.lines.size() <= 18 || (row != 2 && row != 19)) {
      EXPECT_EQ(s.At(right, row).character, 179) << row;
    }
  }
  EXPECT_EQ(s.At(1, 1).attr, 0x30);
  EXPECT_EQ(s.At(2, 2).attr, 0x3F);
  EXPECT_EQ(s.At(5, 2).attr, 0x3F);
  // The other item rows: a blank in column 2, the text from column 5, black on cyan.
  for (int row = 3; row <= n + 1; ++row) {
    EXPECT_EQ(s.At(2, row).character, ' ') << row;
    EXPECT_EQ(s.RowText(row, 5, 4 + static_cast<int>(c.lines[row - 2].size())), c.lines[row - 2]);
    EXPECT_EQ(s.At(right - 1, row).character, ' ');
    EXPECT_EQ(s.At(2, row).attr, 0x30);
  }
  // Column 2 holds 26 only on row 2.
  for (int row = 1; row <= 25; ++row) {
    if (row != 2) {
      EXPECT_NE(s.At(2, row).character, 26) << row;
    }
  }
  // Scroll marks on the right frame when there are more than 18 lines.
  if (c.lines.size() > 18) {
    EXPECT_EQ(s.At(right, 2).character, 179);
    EXPECT_EQ(s.At(right, 19).character, 25);
  }
  // Row 20: the prompt, whole or covered by the bottom frame as far as the frame reaches.
  EXPECT_EQ(WithoutTrailingBlanks(s.RowText(20)), c.row20);
  // The hint box, rows 21 to 25 over the full width.
  EXPECT_EQ(s.RowText(21), "┌" + Across(78) + "┐");
  EXPECT_EQ(s.RowText(25), "└" + Across(78) + "┘");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(s.RowText(22 + i), "│" + kHints[i] + "│");
    EXPECT_EQ(s.At(2, 22 + i).attr, 0x30);
    EXPECT_EQ(s.At(79, 22 + i).attr, 0x30);
  }
  // Outside the list's box, the prompt and the hint box the cleared screen shows.
  for (int row = 1; row <= std::min(n + 2, 19) && right < 80; ++row) {
    EXPECT_EQ(s.RowText(row, right + 1, 80), std::string(80 - right, ' ')) << row;
  }
  for (int row = n + 3; row <= 19; ++row) {
    EXPECT_EQ(s.RowText(row), std::string(80, ' ')) << row;
  }
  // The cursor is hidden while the list runs and shown again afterwards.
  EXPECT_EQ(s.cursor_shape, platform::CursorShape::kHidden);
  EXPECT_EQ(browse.after.cursor_shape, platform::CursorShape::kUnderline);
  // The prompt was written by console output with a line end: the cursor is on row 21.
  EXPECT_EQ(s.cursor_column, 1);
  EXPECT_EQ(s.cursor_row, 21);
}

const std::string kWholePrompt = std::string(25, ' ') + std::string(kPrompt);

INSTANTIATE_TEST_SUITE_P(
    Listing, ListingScreen,
    testing::Values(
        // An empty file: one empty line, the box in columns 1-7 and rows 1-3.
        PlacesCase{.name = "EmptyFile",
                   .lines = {},
                   .rows = 1,
                   .top = "┌─────┐",
                   .first = "│→   ←│",
                   .bottom = "└─────┘",
                   .row20 = kWholePrompt},
        PlacesCase{.name = "OneLine",
                   .lines = {"Solitaire  Card game"},
                   .rows = 1,
                   .top = "┌─────────────────────────┐",
                   .first = "│→  Solitaire  Card game ←│",
                   .bottom = "└─────────────────────────┘",
                   .row20 = kWholePrompt},
        PlacesCase{.name = "ThreeShortLines",
                   .lines = {"Chess 101", "Checkers for two", "Go board   x 20 char"},
                   .rows = 3,
                   .top = "┌─────────────────────────┐",
                   .first = "│→  Chess 101            ←│",
                   .bottom = "└─────────────────────────┘",
                   .row20 = kWholePrompt},
        // The bottom frame on row 20 covers the prompt as far as it reaches.
        PlacesCase{.name = "EighteenLinesFrameOnRow20",
                   .lines = MadeUpLines(18, 30),
                   .rows = 18,
                   .top = "┌───────────────────────────────────┐",
                   .first = "│→  Line 001...................... ←│",
                   .bottom = "└───────────────────────────────────┘",
                   .row20 = "└───────────────────────────────────┘ for a help screen."},
        // 40 lines, the longest 73 characters: the box over the full width, the prompt covered.
        PlacesCase{
            .name = "FortyLinesFullWidth",
            .lines =
                [] {
                  auto lines = MadeUpLines(40, 40);
                  lines[7] = std::string(73, 'W');
                  return lines;
                }(),
            .rows = 18,
            .top = "┌" + Across(78) + "┐",
            .first = "│→  Line 001................................" + std::string(34, ' ') + "←│",
            .bottom = "└" + Across(78) + "┘",
            .row20 = "└" + Across(78) + "┘"},
        PlacesCase{.name = "OverMaxLines",
                   .lines = MadeUpLines(900, 30),
                   .rows = 18,
                   .top = "┌───────────────────────────────────┐",
                   .first = "│→  Line 001...................... ←│",
                   .bottom = "└───────────────────────────────────┘",
                   .row20 = "└───────────────────────────────────┘ for a help screen."}),
    testing_support::CaseName());

TEST(ListingScreen, FullWidthLineEndsInColumn77) {
  platform::ScriptedTerminal terminal;
  terminal.Enter();
  const Browse browse = BrowseFile(CrLf({k100, "next line"}), terminal);
  const VirtualScreen& s = browse.waits[0];
  EXPECT_EQ(s.RowText(2, 5, 77), k100.substr(0, 73));
  EXPECT_EQ(s.RowText(2, 78, 80), " ←│");
  EXPECT_EQ(s.RowText(3, 2, 14), "   next line ");
  EXPECT_EQ(s.RowText(4), "└" + Across(78) + "┘");
}

TEST(ListingScreen, KeysOfTheListing) {
  struct Case {
    const char* name;
    int line_count;
    std::vector<std::uint8_t> scans;  // extended keys, then Enter
    int pointer_row;
    std::string line_on_row2;
    int down_mark;  // character at (L + 7, 19) or 0 when the box ends above it
  };
  const std::vector<Case> cases = {
      {.name = "UpOnFirstOfThreeGoesToThird",
       .line_count = 3,
       .scans = {72},
       .pointer_row = 4,
       .line_on_row2 = "Line 001",
       .down_mark = 0},
      {.name = "DownOnThirdOfThreeGoesToFirst",
       .line_count = 3,
       .scans = {80, 80, 80},
       .pointer_row = 2,
       .line_on_row2 = "Line 001",
       .down_mark = 0},
      {.name = "EndOf40",
       .line_count = 40,
       .scans = {79},
       .pointer_row = 19,
       .line_on_row2 = "Line 023",
       .down_mark = 179},
      {.name = "PgDnOf40",
       .line_count = 40,
       .scans = {81},
       .pointer_row = 2,
       .line_on_row2 = "Line 019",
       .down_mark = 25},
      {.name = "UpOnFirstOf40Stays",
       .line_count = 40,
       .scans = {72},
       .pointer_row = 2,
       .line_on_row2 = "Line 001",
       .down_mark = 25},
      {.name = "EndOfOver885ShowsLine885",
       .line_count = 900,
       .scans = {79},
       .pointer_row = 19,
       .line_on_row2 = "Line 868",
       .down_mark = 179},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ScriptedTerminal terminal;
    for (std::uint8_t scan : c.scans) terminal.Extended(scan);
    terminal.Enter();
    const Browse browse = BrowseFile(CrLf(MadeUpLines(c.line_count, 10)), terminal);
    ASSERT_EQ(browse.exit_code, 0);
    const VirtualScreen& s = browse.waits.back();
    EXPECT_EQ(s.At(2, c.pointer_row).character, 26);
    EXPECT_EQ(s.At(16, c.pointer_row).character, 27);
    EXPECT_EQ(s.RowText(2, 5, 12), c.line_on_row2);
    if (c.down_mark != 0) {
      EXPECT_EQ(s.At(17, 19).character, c.down_mark);
    }
  }
}

TEST(ListingScreen, SpaceMarksTheLineAndTheMarkIsGoneNextTime) {
  TempFolder folder;
  WriteFile(kListingName, CrLf({"Alpha", "Beta", "Gamma"}));
  platform::ScriptedTerminal terminal;
  terminal.Extended(platform::kScanDown).Key(' ').Enter().Enter();
  const int exit_code = RunBody(terminal, [] {
    browser::PickListDefaults();
    catalogue::CurrentFile = kListingName;
    for (int visit = 0; visit < 2; ++visit) {
      const platform::HeapMark mark = platform::MarkHeap();
      platform::ClearScreen();
      browser::BrowseListing();
      platform::ReleaseHeap(mark);
    }
  });
  EXPECT_EQ(exit_code, 0);
  const auto& waits = terminal.Waits();
  ASSERT_EQ(waits.size(), 4u);
  EXPECT_EQ(waits[2].RowText(3, 1, 12), "│→√ Beta  ←│");
  EXPECT_EQ(waits[2].At(3, 3).character, 251);
  EXPECT_EQ(waits[3].RowText(3, 1, 12), "│   Beta   │");  // the second visit: unmarked
}

TEST(ListingScreen, OrderHookSeesTheHighlightedRowOnTheScreen) {
  // A stand-in for the order hook: on F3 it finds the row showing 26 in column 2 and reads
  // columns 5 to 73 of it, as the order hook does.
  static std::vector<std::string> captured;
  captured.clear();
  TempFolder folder;
  WriteFile(kListingName, CrLf({"First listing", "Second listing", "Third"}));
  platform::ScriptedTerminal terminal;
  terminal.Extended(platform::kScanDown)
      .Extended(platform::kScanF3)
      .Extended(platform::kScanDown)
      .Extended(platform::kScanF3)
      .Enter();
  RunBody(terminal, [] {
    browser::PickListDefaults();
    catalogue::CurrentFile = kListingName;
    platform::SetKeyHook([](platform::KeyCode& key) {
      if (key != platform::kKeyF3) return;
      for (int row = 1; row <= 25; ++row) {
        if (platform::ScreenCharAt(2, row) == 26) {
          captured.push_back(platform::ScreenTextAt(5, 73, row));
          return;
        }
      }
    });
    const platform::HeapMark mark = platform::MarkHeap();
    browser::BrowseListing();
    platform::ReleaseHeap(mark);
  });
  // L = 14: the text column is 15 wide (columns 5-19), 27 in column 20, the frame in 21, then the
  // blank screen.
  const std::string tail = std::string("\x1B") + "\xB3" + std::string(52, ' ');
  ASSERT_EQ(captured.size(), 2u);
  EXPECT_EQ(captured[0], "Second listing " + tail);
  EXPECT_EQ(captured[1], "Third" + std::string(10, ' ') + tail);
  EXPECT_EQ(captured[0].size(), 69u);
}

TEST(ListingScreen, MissingFileShowsNoBrowseScreen) {
  // A listing browsed and released, then a missing one: the window and back, and neither the
  // old lines nor the browse screen appear.
  TempFolder folder;
  WriteFile(kListingName, CrLf({"Old line one", "Old line two"}));
  platform::ScriptedTerminal terminal;
  terminal.Enter().Enter();
  VirtualScreen before_second;
  const int exit_code = RunBody(terminal, [&] {
    browser::PickListDefaults();
    catalogue::CurrentFile = kListingName;
    platform::HeapMark mark = platform::MarkHeap();
    browser::BrowseListing();
    platform::ReleaseHeap(mark);
    platform::ClearScreen();
    before_second = platform::Screen();
    catalogue::CurrentFile = "GONE.LST";
    mark = platform::MarkHeap();
    browser::BrowseListing();
    EXPECT_EQ(platform::HeapUsed(), mark);
    platform::ReleaseHeap(mark);
  });
  EXPECT_EQ(exit_code, 0);  // no pick list waited for a key after the window's Enter
  const auto& waits = terminal.Waits();
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_EQ(waits[1].RowText(12, 25, 42), "File doesn't exist");
  EXPECT_EQ(waits[1].RowText(2), std::string(80, ' '));
  EXPECT_EQ(waits[1].RowText(20), std::string(80, ' '));
  EXPECT_EQ(platform::Screen().cells, before_second.cells);
}

// ---------------------------------------------------------------------------------------------
// The browser's settings.

TEST(ListingSettings, ApplyBrowserSettingsSetsOnlyTheBrowsersFields) {
  browser::PickListSettingsRecord sentinel{};
  sentinel.Column = sentinel.TopRow = sentinel.VisibleRows = sentinel.TextWidth = 99;
  sentinel.FrameStyle = sentinel.FrameFg = sentinel.FrameBg = sentinel.CapitalFg = 99;
  sentinel.BodyBg = sentinel.NormalFg = sentinel.HighlightFg = sentinel.HighlightBg = 99;
  sentinel.LeftPointer = sentinel.RightPointer = sentinel.ToggleMark = 99;
  sentinel.ColumnIsLeft = false;
  sentinel.AllowEscape = false;
  sentinel.AllowToggle = false;
  browser::PickListSettings = sentinel;
  browser::ApplyBrowserSettings();
  const browser::PickListSettingsRecord& s = browser::PickListSettings;
  EXPECT_EQ(s.Column, 1);
  EXPECT_EQ(s.TopRow, 1);
  EXPECT_EQ(s.VisibleRows, 18);
  EXPECT_EQ(s.FrameFg, 0);
  EXPECT_EQ(s.FrameBg, 3);
  EXPECT_EQ(s.NormalFg, 0);
  EXPECT_EQ(s.BodyBg, 3);
  EXPECT_EQ(s.HighlightBg, 3);
  EXPECT_EQ(s.LeftPointer, 26);
  EXPECT_EQ(s.RightPointer, 27);
  EXPECT_TRUE(s.AllowToggle);
  // Everything else as it was.
  EXPECT_FALSE(s.ColumnIsLeft);
  EXPECT_FALSE(s.AllowEscape);
  EXPECT_EQ(s.TextWidth, 99);
  EXPECT_EQ(s.FrameStyle, 99);
  EXPECT_EQ(s.CapitalFg, 99);
  EXPECT_EQ(s.HighlightFg, 99);
  EXPECT_EQ(s.ToggleMark, 99);
}

// ---------------------------------------------------------------------------------------------
// A whole visit.

int foreign_hook_calls = 0;
void ForeignHook(platform::KeyCode&) {
  ++foreign_hook_calls;
}
int startup_hook_calls = 0;
void StartupHook(platform::KeyCode&) {
  ++startup_hook_calls;
}

TEST(ListingVisit, BrowsesTheFileAndReleasesTheHeapButKeepsAFileItDidNotExtract) {
  // No archive in the folder: the archiver prints its failure line and the listing file that is
  // already there is browsed; the run did not extract it, so it stays.
  TempFolder folder;
  WriteFile("Index.Dat", CrLf({"Index line one", "Index line two"}));
  WriteFile("KEEP.DAT", "x");
  platform::ScriptedTerminal terminal;
  terminal.Extended(platform::kScanDown).Enter();
  foreign_hook_calls = 0;
  startup_hook_calls = 0;
  std::size_t heap_before = 0, heap_after = 0;
  const int exit_code = RunBody(terminal, [&] {
    browser::PickListDefaults();
    platform::HeapAllocate(100);  // something taken before the visit stays taken
    heap_before = platform::HeapUsed();
    platform::WriteAt(60, 18, 7, 0, "left over");
    platform::SetStartupKeyHook(StartupHook);
    platform::SetKeyHook(ForeignHook);
    catalogue::CurrentFile = "Index.Dat";
    browser::VisitListing();
    heap_after = platform::HeapUsed();
  });
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(heap_after, heap_before);
  EXPECT_EQ(testing_support::FolderEntries(), (std::vector<std::string>{"Index.Dat", "KEEP.DAT"}));
  // The hook of the start-up was put back in place of the other: it saw both keys.
  EXPECT_EQ(foreign_hook_calls, 0);
  EXPECT_EQ(startup_hook_calls, 2);
  const auto& waits = terminal.Waits();
  ASSERT_EQ(waits.size(), 2u);
  EXPECT_EQ(waits[0].RowText(18, 60, 68), "         ");  // the screen was cleared first
  EXPECT_EQ(waits[0].RowText(2, 1, 21), "│→  Index line one ←│");
  EXPECT_EQ(waits[1].RowText(3, 1, 21), "│→  Index line two ←│");
}

TEST(ListingVisit, ExtractsTheListingFromTheCatalogueBrowsesAndDeletesIt) {
  TempFolder folder;
  testing_support::WriteCatalogArchive(
      {{"GAMES1.LST", CrLf({"PC-0301  Star Pilot   space game", "PC-0302  Maze Runner"})},
       {"OTHER.LST", CrLf({"Not this one"})}});
  platform::ScriptedTerminal terminal;
  terminal.Extended(platform::kScanDown).Enter();
  std::size_t heap_after = 1;
  const int exit_code = RunBody(terminal, [&] {
    browser::PickListDefaults();
    catalogue::CurrentFile = "GAMES1.LST";
    browser::VisitListing();
    heap_after = platform::HeapUsed();
  });
  EXPECT_EQ(exit_code, 0);
  EXPECT_EQ(heap_after, 0u);
  EXPECT_EQ(testing_support::FolderEntries(), std::vector<std::string>{"CATALOG.VRX"});
  const auto& waits = terminal.Waits();
  ASSERT_EQ(waits.size(), 2u);
  // L = 32: the frame from column 1 to 39.
  EXPECT_EQ(waits[0].RowText(1, 1, 39), "┌" + Across(37) + "┐");
  EXPECT_EQ(waits[0].RowText(2, 1, 39), "│→  PC-0301  Star Pilot   space game ←│");
  EXPECT_EQ(waits[1].RowText(3, 1, 39), "│→  PC-0302  Maze Runner" + std::string(13, ' ') + "←│");
  EXPECT_EQ(waits[1].RowText(4, 1, 39), "└" + Across(37) + "┘");
}

}  // namespace
