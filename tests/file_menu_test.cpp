// The file menu: geometry, the highlight bar, scrolling, cuts, how it ends, a missing file.
#include "menus/file_menu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/format.h"
#include "catalogue/menu_line.h"
#include "platform/base/heap.h"
#include "platform/base/runtime.h"
#include "platform/screen/screen.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"
#include "support/test_support.h"

namespace {

using platform::Screen;
using platform::VirtualScreen;
using testing_support::CrLf;
using testing_support::PrintTo;
using testing_support::RunBody;
using testing_support::TempFolder;
using testing_support::WriteFile;

constexpr std::uint8_t kDown = platform::kScanDown, kPgDn = platform::kScanPgDn,
                       kEnd = platform::kScanEnd, kUp = platform::kScanUp,
                       kPgUp = platform::kScanPgUp, kHome = platform::kScanHome;

void WriteMenu(int items, const std::string& title = "Title") {
  std::vector<std::string> lines = {title};
  for (int i = 1; i <= items; ++i) lines.push_back("Item " + std::to_string(i));
  WriteFile("MENU.DAT", CrLf(lines));
}

menus::MenuEnd RunMenu(platform::ScriptedTerminal& terminal) {
  menus::MenuEnd end = menus::MenuEnd::kNoMenu;
  RunBody(terminal, [&] {
    menus::ResetFileMenu();
    menus::MenuFileName = "menu.dat";
    menus::MenuColumn = 1;
    menus::MenuRow = 2;
    menus::MenuWidth = 26;
    end = menus::ShowFileMenu();
  });
  return end;
}

// The row of the screen whose item-area cells carry the bar's attribute, or 0.
int BarRow(const VirtualScreen& screen) {
  int found = 0;
  for (int row = 1; row <= 25; ++row) {
    if (screen.At(2, row).attr == 0x70 && screen.At(28, row).attr == 0x70) found = row;
  }
  return found;
}

// The item text shown on `row` of the screen (columns 3-28, trailing blanks removed).
std::string ItemOnRow(const VirtualScreen& screen, int row) {
  std::string text = screen.RowText(row, 3, 28);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

struct GeometryCase {
  int line_count;     // title included
  int frame_bottom;   // 0: below the screen
  int last_item_row;  // the item area's last row
  int rule_row;       // the double line below the item area, then the hint and "Press <Enter>"
  int shown_items;    // the items on the first page
};

TEST(FileMenu, GeometryFollowsTheLineCount) {
  const std::vector<GeometryCase> cases = {
      {.line_count = 1, .frame_bottom = 10, .last_item_row = 6, .rule_row = 7, .shown_items = 1},
      {.line_count = 3, .frame_bottom = 10, .last_item_row = 6, .rule_row = 7, .shown_items = 2},
      {.line_count = 4, .frame_bottom = 10, .last_item_row = 6, .rule_row = 7, .shown_items = 3},
      {.line_count = 11,
       .frame_bottom = 17,
       .last_item_row = 13,
       .rule_row = 14,
       .shown_items = 10},
      {.line_count = 19,
       .frame_bottom = 25,
       .last_item_row = 21,
       .rule_row = 22,
       .shown_items = 18},
      {.line_count = 20, .frame_bottom = 0, .last_item_row = 22, .rule_row = 23, .shown_items = 19},
      {.line_count = 21,
       .frame_bottom = 24,
       .last_item_row = 20,
       .rule_row = 21,
       .shown_items = 17},
      {.line_count = 40,
       .frame_bottom = 24,
       .last_item_row = 20,
       .rule_row = 21,
       .shown_items = 17},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteMenu(c.line_count - 1);
    platform::ScriptedTerminal terminal;
    terminal.Key(platform::kCharEsc);
    RunMenu(terminal);
    const VirtualScreen& shown = terminal.Waits().front();
    const std::string what = "line count " + std::to_string(c.line_count);
    EXPECT_EQ(shown.RowText(1, 1, 29), "╔═══════════════════════════╗") << what;
    EXPECT_EQ(shown.RowText(2, 2, 7), "Title ") << what;
    EXPECT_EQ(shown.RowText(3, 2, 2), "═") << what;
    EXPECT_EQ(BarRow(shown), 4) << what;
    EXPECT_EQ(shown.RowText(c.rule_row, 2, 28), "═══════════════════════════") << what;
    EXPECT_EQ(shown.RowText(c.rule_row + 1, 2, 26), " ↓↑ PgUp PgDn → highlites") << what;
    EXPECT_EQ(shown.RowText(c.rule_row + 2, 2, 26), " Press <Enter> to Select ") << what;
    if (c.frame_bottom != 0) {
      EXPECT_EQ(shown.RowText(c.frame_bottom, 1, 1), "╚") << what;
      EXPECT_EQ(shown.RowText(c.frame_bottom, 29, 29), "╝") << what;
    } else {
      EXPECT_EQ(shown.RowText(25, 1, 1), "║") << what;
    }
    const int items = c.line_count - 1;
    for (int i = 1; i <= c.shown_items; ++i) {
      EXPECT_EQ(ItemOnRow(shown, 3 + i), items == 0 ? "" : "Item " + std::to_string(i)) << what;
    }
    if (c.last_item_row - 3 > c.shown_items) {
      EXPECT_EQ(ItemOnRow(shown, c.last_item_row), "") << what << ": the rows without items";
    }
    EXPECT_EQ(shown.At(1, 4).attr, 0x17) << "the frame is light grey on blue";
    EXPECT_EQ(shown.At(5, 5).attr, 0x07) << "the area is light grey on black";
  }
}

struct MoveCase {
  const char* what;
  int items;
  std::vector<std::uint8_t> scans;
  int bar_row;
  int top_item;  // the item shown on the first row of the item area
  std::string picked;
};

TEST(FileMenu, BarMovesAndScrollsWithoutWrapping) {
  const std::vector<MoveCase> cases = {
      {.what = "PgDn on 10 items",
       .items = 10,
       .scans = {kPgDn},
       .bar_row = 13,
       .top_item = 1,
       .picked = "Item 10"},
      {.what = "PgDn on 30 items stays on the page",
       .items = 30,
       .scans = {kPgDn},
       .bar_row = 20,
       .top_item = 1,
       .picked = "Item 17"},
      {.what = "a second PgDn scrolls to the last item",
       .items = 30,
       .scans = {kPgDn, kPgDn},
       .bar_row = 20,
       .top_item = 14,
       .picked = "Item 30"},
      {.what = "End shows the last page",
       .items = 30,
       .scans = {kEnd},
       .bar_row = 20,
       .top_item = 14,
       .picked = "Item 30"},
      {.what = "Home brings back the first page",
       .items = 30,
       .scans = {kEnd, kHome},
       .bar_row = 4,
       .top_item = 1,
       .picked = "Item 1"},
      {.what = "PgUp from the last item",
       .items = 30,
       .scans = {kEnd, kPgUp},
       .bar_row = 4,
       .top_item = 14,
       .picked = "Item 14"},
      {.what = "Up on the first item does nothing",
       .items = 10,
       .scans = {kUp},
       .bar_row = 4,
       .top_item = 1,
       .picked = "Item 1"},
      {.what = "Down on the last item does nothing",
       .items = 3,
       .scans = {kDown, kDown, kDown, kDown},
       .bar_row = 6,
       .top_item = 1,
       .picked = "Item 3"},
      {.what = "Down past the page scrolls by one",
       .items = 30,
       .scans = {kPgDn, kDown},
       .bar_row = 20,
       .top_item = 2,
       .picked = "Item 18"},
      {.what = "Up past the page scrolls back by one",
       .items = 30,
       .scans = {kEnd, kPgUp, kUp},
       .bar_row = 4,
       .top_item = 13,
       .picked = "Item 13"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteMenu(c.items);
    platform::ScriptedTerminal terminal;
    for (std::uint8_t scan : c.scans) terminal.Extended(scan);
    terminal.Enter();
    EXPECT_EQ(RunMenu(terminal), menus::MenuEnd::kPicked) << c.what;
    const VirtualScreen& shown = terminal.Waits().back();
    EXPECT_EQ(BarRow(shown), c.bar_row) << c.what;
    EXPECT_EQ(ItemOnRow(shown, 4), "Item " + std::to_string(c.top_item)) << c.what;
    EXPECT_EQ(menus::SelectedLine.Str(), c.picked) << c.what;
  }
}

TEST(FileMenu, ScrollingRedrawsOnlyTheNewRow) {
  TempFolder folder;
  WriteMenu(30);
  platform::ScriptedTerminal terminal;
  terminal.Extended(kPgDn).Extended(kDown).Key(platform::kCharEsc);
  RunMenu(terminal);
  const VirtualScreen& after = terminal.Waits()[2];
  for (int row = 4; row <= 20; ++row) {
    EXPECT_EQ(ItemOnRow(after, row), "Item " + std::to_string(row - 2));
  }
  EXPECT_EQ(after.RowText(21, 2, 2), "═") << "the area below the items is untouched";
}

TEST(FileMenu, LongLinesAreCut) {
  TempFolder folder;
  const std::string long_item = std::string(30, 'a') + std::string(60, 'b');  // 90 characters
  WriteFile("MENU.DAT", CrLf({std::string(90, 'T'), long_item, "next"}));
  platform::ScriptedTerminal terminal;
  terminal.Enter();
  RunMenu(terminal);
  const VirtualScreen& shown = terminal.Waits().front();
  EXPECT_EQ(shown.RowText(2, 2, 28), std::string(27, 'T')) << "the title shows 27 characters";
  EXPECT_EQ(shown.RowText(4, 2, 29), " " + std::string(26, 'a') + "║");
  EXPECT_EQ(ItemOnRow(shown, 5), "next") << "a long item never disturbs the next row";
  EXPECT_EQ(menus::MenuTitle.Length(), 85u);
  EXPECT_EQ(menus::SelectedLine.Str(), long_item.substr(0, 78));
}

TEST(FileMenu, EscAndCtrlEnterLeaveSelectedLine) {
  for (std::uint8_t key : {platform::kCharEsc, platform::kCharCtrlEnter}) {
    TempFolder folder;
    WriteMenu(5);
    platform::ScriptedTerminal terminal;
    terminal.Extended(kDown).Enter().Extended(kDown).Key(key);
    std::vector<menus::MenuEnd> ends;
    RunBody(terminal, [&] {
      menus::ResetFileMenu();
      menus::MenuFileName = "MENU.DAT";
      ends.push_back(menus::ShowFileMenu());
      ends.push_back(menus::ShowFileMenu());
    });
    EXPECT_EQ(ends, (std::vector<menus::MenuEnd>{menus::MenuEnd::kPicked, menus::MenuEnd::kLeft}))
        << int(key);
    EXPECT_EQ(menus::SelectedLine.Str(), "Item 2") << int(key);
  }
  TempFolder folder;
  WriteMenu(5);
  platform::ScriptedTerminal terminal;
  terminal.Extended(kDown).Key(platform::kCharEsc);
  EXPECT_EQ(RunMenu(terminal), menus::MenuEnd::kLeft);
  EXPECT_TRUE(menus::SelectedLine.Empty()) << "before the first pick it is empty";
}

TEST(FileMenu, EmptyFileShowsOneEmptyItem) {
  TempFolder folder;
  WriteFile("MENU.DAT", "");
  platform::ScriptedTerminal terminal;
  terminal.Enter();
  EXPECT_EQ(RunMenu(terminal), menus::MenuEnd::kPicked);
  EXPECT_TRUE(menus::SelectedLine.Empty());
  EXPECT_EQ(menus::MenuLineCount, 1);
}

TEST(FileMenu, OtherKeysDoNothingAndNeverReachTheKeyHook) {
  TempFolder folder;
  WriteMenu(5);
  static int hook_calls = 0;
  hook_calls = 0;
  platform::ScriptedTerminal terminal;
  terminal.Extended(platform::kScanF1)
      .Extended(platform::kScanF3)
      .Type("aZ ")
      .Mouse(platform::kMouseRight)
      .Extended(kDown)
      .Enter();
  RunBody(terminal, [] {
    platform::SetKeyHook([](platform::KeyCode&) { ++hook_calls; });
    menus::MenuFileName = "MENU.DAT";
    menus::ShowFileMenu();
  });
  EXPECT_EQ(menus::SelectedLine.Str(), "Item 2");
  EXPECT_EQ(hook_calls, 0);
}

// The mouse where the pointer is: a left click on an item picks it, the wheel moves the bar as
// Up and Down do, never wrapping; a click beside the items, the right button and a click at no
// known place do nothing. The menu's frame is columns 1-29 from row 1, its item area columns
// 2-28 from row 4. The waits take the mouse.
struct MouseCase {
  const char* name;
  int items;
  std::function<void(platform::ScriptedTerminal&)> input;  // Enter is queued after it
  bool picked_by_click;                                    // the menu ends before the Enter
  int bar_row;                                             // at the last wait
  int top_item;
  std::string picked;
};

void Click(platform::ScriptedTerminal& t, int column, int row) {
  t.Mouse(platform::kMouseLeftButton, column, row);
}

const MouseCase kMouseCases[] = {
    {.name = "ClickOnAnItemPicksIt",
     .items = 5,
     .input = [](auto& t) { Click(t, 10, 6); },
     .picked_by_click = true,
     .bar_row = 4,
     .top_item = 1,
     .picked = "Item 3"},
    {.name = "ClickAnywhereInTheItemsRow",
     .items = 5,
     .input = [](auto& t) { Click(t, 28, 8); },
     .picked_by_click = true,
     .bar_row = 4,
     .top_item = 1,
     .picked = "Item 5"},
    {.name = "ClickOnAScrolledPage",
     .items = 30,
     .input =
         [](auto& t) {
           t.Extended(kEnd);
           Click(t, 2, 5);
         },
     .picked_by_click = true,
     .bar_row = 20,
     .top_item = 14,
     .picked = "Item 15"},
    {.name = "ClickBesideTheItemsDoesNothing",
     .items = 2,
     .input =
         [](auto& t) {
           Click(t, 1, 5);   // the frame
           Click(t, 29, 5);  // the frame
           Click(t, 10, 2);  // the title
           Click(t, 10, 6);  // a row of the item area without an item
           Click(t, 10, 9);  // the hint
           Click(t, 40, 5);  // beside the menu
         },
     .picked_by_click = false,
     .bar_row = 4,
     .top_item = 1,
     .picked = "Item 1"},
    {.name = "RightButtonAndUnknownPlacesDoNothing",
     .items = 5,
     .input =
         [](auto& t) {
           t.Mouse(platform::kMouseRightButton, 10, 6);
           t.Mouse(platform::kMouseLeftButton);
         },
     .picked_by_click = false,
     .bar_row = 4,
     .top_item = 1,
     .picked = "Item 1"},
    {.name = "WheelMovesTheBar",
     .items = 5,
     .input =
         [](auto& t) {
           for (int i = 0; i < 3; ++i) t.Mouse(platform::kMouseDown, 40, 20);
           t.Mouse(platform::kMouseUp);
         },
     .picked_by_click = false,
     .bar_row = 6,
     .top_item = 1,
     .picked = "Item 3"},
    {.name = "WheelNeverWraps",
     .items = 3,
     .input =
         [](auto& t) {
           t.Mouse(platform::kMouseUp);
           for (int i = 0; i < 5; ++i) t.Mouse(platform::kMouseDown);
         },
     .picked_by_click = false,
     .bar_row = 6,
     .top_item = 1,
     .picked = "Item 3"},
    {.name = "WheelScrollsByOneRow",
     .items = 30,
     .input =
         [](auto& t) {
           for (int i = 0; i < 18; ++i) t.Mouse(platform::kMouseDown);
         },
     .picked_by_click = false,
     .bar_row = 20,
     .top_item = 3,
     .picked = "Item 19"},
};

class FileMenuMouse : public testing::TestWithParam<MouseCase> {};

TEST_P(FileMenuMouse, ActsWhereThePointerIs) {
  const MouseCase& c = GetParam();
  TempFolder folder;
  WriteMenu(c.items);
  platform::ScriptedTerminal terminal;
  c.input(terminal);
  terminal.Enter();
  EXPECT_EQ(RunMenu(terminal), menus::MenuEnd::kPicked);
  EXPECT_EQ(terminal.EventsLeft(), c.picked_by_click ? 1u : 0u);
  EXPECT_EQ(menus::SelectedLine.Str(), c.picked);
  const VirtualScreen& shown = terminal.Waits().back();
  EXPECT_EQ(BarRow(shown), c.bar_row);
  EXPECT_EQ(ItemOnRow(shown, 4), "Item " + std::to_string(c.top_item));
  for (const platform::Awaited awaited : terminal.WaitKinds()) {
    EXPECT_EQ(awaited, platform::Awaited::kKeysAndMouse) << "the menu takes the mouse";
  }
}

INSTANTIATE_TEST_SUITE_P(Mouse, FileMenuMouse, testing::ValuesIn(kMouseCases),
                         testing_support::CaseName());

// A prompt that stands for the search's: left with Esc the first time, it answers "comet" the
// second; like the search's, it leaves the whole screen as the console window.
int prompt_calls = 0;
std::optional<std::string> EscThenComet() {
  ++prompt_calls;
  platform::SetWindow(1, 1, 80, 25);
  if (prompt_calls == 1) return std::nullopt;
  return "comet";
}

// A search that stands for the program's: it notes the text and what it finds of the menu, takes
// a listing's block from the heap as a listing opened from the found lines does, and gives the
// heap and the screen back; it may remove the menu file meanwhile.
struct SearchSeen {
  std::string text;
  std::size_t heap_used = 0;
  int bar_row = 0;
  bool removes_menu = false;
};
SearchSeen seen;
void NoteSearch(std::string_view text) {
  seen.text = text;
  seen.heap_used = platform::HeapUsed();
  seen.bar_row = BarRow(Screen());
  const VirtualScreen before = Screen();
  const platform::HeapMark mark = platform::MarkHeap();
  platform::HeapAllocate(catalogue::kListingBlockSize);
  platform::ClearScreen();
  platform::ReleaseHeap(mark);
  Screen() = before;
  if (seen.removes_menu) std::remove("MENU.DAT");
}

// "/" in the menu asks for a text and searches for it from within the menu: the menu's lines are
// off the heap meanwhile (a menu as large as the heap holds leaves room for a listing), and the
// menu goes on after it with the bar where it was; without a search set no key opens a prompt.
TEST(FileMenu, TheSearchRunsFromWithinTheMenuAndTheMenuGoesOnAsItWas) {
  struct Case {
    const char* name;
    bool search_set;
    int prompt_calls;
    std::string text;  // the text searched for
  };
  const std::vector<Case> cases = {
      {.name = "with the search", .search_set = true, .prompt_calls = 2, .text = "comet"},
      {.name = "without one", .search_set = false, .prompt_calls = 0, .text = ""},
  };
  const int items = static_cast<int>(catalogue::kMenuItemsTheHeapHolds);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteMenu(items);
    prompt_calls = 0;
    seen = {};
    platform::ScriptedTerminal terminal;
    // "/" left with Esc; End scrolls the item area, which is the console window again; "?" is no
    // key of the menu's; "/" searches; Up moves the bar from where it was.
    terminal.Key('/').Extended(kEnd).Key('?').Key('/').Extended(kUp).Enter();
    menus::MenuEnd end = menus::MenuEnd::kNoMenu;
    std::size_t heap_before = 0, heap_after = 1;
    const int code = RunBody(terminal, [&] {
      menus::ResetFileMenu();
      if (c.search_set) menus::SetMenuSearch({'/', EscThenComet, NoteSearch});
      menus::MenuFileName = "MENU.DAT";
      heap_before = platform::HeapUsed();
      end = menus::ShowFileMenu();
      heap_after = platform::HeapUsed();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(end, menus::MenuEnd::kPicked);
    EXPECT_EQ(prompt_calls, c.prompt_calls);
    EXPECT_EQ(seen.text, c.text);
    if (c.search_set) {
      EXPECT_EQ(seen.heap_used, heap_before) << "the menu's lines are off the heap";
      EXPECT_EQ(seen.bar_row, 20) << "the bar shows under the search";
    }
    EXPECT_EQ(heap_after, heap_before);
    EXPECT_EQ(menus::SelectedLine.Str(), "Item " + std::to_string(items - 1));
    const VirtualScreen& scrolled = terminal.Waits()[2];
    EXPECT_EQ(ItemOnRow(scrolled, 20), "Item " + std::to_string(items));
    EXPECT_EQ(BarRow(scrolled), 20);
    const VirtualScreen& after = terminal.Waits()[4];
    EXPECT_EQ(after.cells, scrolled.cells) << "the menu after the search as before it";
  }
}

// A menu file that is gone after the search ends the menu as one that cannot be read: its message,
// the window closed, the heap given back once.
TEST(FileMenu, AMenuFileGoneAfterTheSearchEndsTheMenu) {
  TempFolder folder;
  WriteMenu(5);
  prompt_calls = 1;  // the prompt answers "comet" at once
  seen = {};
  seen.removes_menu = true;
  platform::ScriptedTerminal terminal;
  terminal.Extended(kDown).Key('/').Enter();
  menus::MenuEnd end = menus::MenuEnd::kPicked;
  int windows_after = -1;
  std::size_t heap_before = 0, heap_after = 1;
  RunBody(terminal, [&] {
    menus::ResetFileMenu();
    menus::SetMenuSearch({'/', EscThenComet, NoteSearch});
    menus::MenuFileName = "MENU.DAT";
    heap_before = platform::HeapUsed();
    end = menus::ShowFileMenu();
    heap_after = platform::HeapUsed();
    windows_after = platform::OpenWindowCount();
  });
  EXPECT_EQ(end, menus::MenuEnd::kNoMenu);
  EXPECT_EQ(seen.text, "comet");
  EXPECT_EQ(terminal.ElapsedMilliseconds(), 4000) << "the message of a file that cannot be read";
  EXPECT_EQ(terminal.EventsLeft(), 1u);
  EXPECT_EQ(windows_after, 0);
  EXPECT_EQ(heap_after, heap_before);
}

TEST(FileMenu, RestoresScreenCursorWindowAndColours) {
  TempFolder folder;
  WriteMenu(30);
  platform::ScriptedTerminal terminal;
  terminal.Extended(kEnd).Enter();
  VirtualScreen before;
  std::uint8_t attr_after = 0;
  int windows_after = -1;
  RunBody(terminal, [&] {
    for (int row = 1; row <= 25; ++row) platform::FastWrite(1, row, 0x1E, std::string(80, 'x'));
    platform::SetTextAttr(0x4F);
    platform::SetCursor(40, 12);
    before = Screen();
    menus::MenuFileName = "MENU.DAT";
    menus::ShowFileMenu();
    attr_after = platform::TextAttr();
    windows_after = platform::OpenWindowCount();
    platform::SetCursor(80, 25);  // only possible when the window is the whole screen
  });
  EXPECT_EQ(attr_after, platform::kNormalAttr);
  EXPECT_EQ(windows_after, 0);
  EXPECT_EQ(Screen().cursor_row, 25);
  Screen().cursor_column = before.cursor_column;
  Screen().cursor_row = before.cursor_row;
  EXPECT_EQ(Screen().cells, before.cells);
}

TEST(FileMenu, MissingFileShowsBothMessagesAndReturnsAtOnce) {
  TempFolder folder;
  platform::ScriptedTerminal terminal;
  terminal.Enter();
  menus::MenuEnd end = menus::MenuEnd::kPicked;
  int windows_after = -1;
  RunBody(terminal, [&] {
    menus::SelectedLine = "kept";
    menus::MenuLineCount = 7;
    platform::SetCursor(24, 12);
    menus::MenuFileName = "NOSUCH.DAT";
    end = menus::ShowFileMenu();
    windows_after = platform::OpenWindowCount();
  });
  EXPECT_EQ(end, menus::MenuEnd::kNoMenu);
  EXPECT_EQ(Screen().RowText(12, 24, 79),
            "File was not found!...  Aborting.file not found.  Abort.");
  EXPECT_EQ(terminal.ElapsedMilliseconds(), 7000);
  EXPECT_EQ(menus::SelectedLine.Str(), "kept");
  EXPECT_EQ(menus::MenuLineCount, 7);
  EXPECT_EQ(windows_after, 0);
  EXPECT_EQ(terminal.EventsLeft(), 1u) << "no key was read";
}

// The limit the catalogue checker reports is the program's: a menu of as many items as the heap
// holds opens, one more item ends the program with a heap overflow when the menu is opened.
TEST(FileMenu, TheHeapHoldsTheItemsTheCheckerAllowsAndNoMore) {
  const std::size_t limit = catalogue::kMenuItemsTheHeapHolds;
  EXPECT_LT(limit, 1499u) << "a menu of 1,500 lines (1,499 items) cannot be held";
  for (const std::size_t items : {limit, limit + 1}) {
    TempFolder folder;
    WriteMenu(static_cast<int>(items));
    platform::ScriptedTerminal terminal;
    terminal.Key(27);
    menus::MenuEnd end = menus::MenuEnd::kNoMenu;
    const int exit_code = RunBody(terminal, [&] {
      menus::ResetFileMenu();
      menus::MenuFileName = "MENU.DAT";
      end = menus::ShowFileMenu();
    });
    if (items == limit) {
      EXPECT_EQ(exit_code, 0);
      EXPECT_EQ(end, menus::MenuEnd::kLeft);
    } else {
      EXPECT_EQ(exit_code, platform::kHeapOverflow) << items << " items";
    }
  }
}

}  // namespace
