// The file menu: geometry, the highlight bar, scrolling, cuts, how it ends, a missing file.
#include "menus/file_menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "catalogue/menu_line.h"
#include "platform/base/runtime.h"
#include "platform/screen/screen.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"
#include "support/test_support.h"

namespace {

using platform::Screen;
using platform::VirtualScreen;
using testing_support::CrLf;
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
    end = menus::ShowFileMenu().end;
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
      ends.push_back(menus::ShowFileMenu().end);
      ends.push_back(menus::ShowFileMenu().end);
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
      .Mouse(platform::kMouseDown)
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

// A prompt that stands for the search's: left with Esc the first time, it answers "comet" the
// second; like the search's, it leaves the whole screen as the console window.
int prompt_calls = 0;
std::optional<std::string> EscThenComet() {
  ++prompt_calls;
  platform::SetWindow(1, 1, 80, 25);
  if (prompt_calls == 1) return std::nullopt;
  return "comet";
}

TEST(FileMenu, TheSearchPromptOpensOnItsKeyAndEndsTheMenuWithItsText) {
  struct Case {
    const char* name;
    bool prompt_set;
    menus::MenuEnd end;
    std::string text;
    int prompt_calls;
    std::string selected;  // SelectedLine at the end
  };
  const std::vector<Case> cases = {
      {.name = "with the prompt",
       .prompt_set = true,
       .end = menus::MenuEnd::kSearch,
       .text = "comet",
       .prompt_calls = 2,
       .selected = ""},
      {.name = "without one",
       .prompt_set = false,
       .end = menus::MenuEnd::kPicked,
       .text = "",
       .prompt_calls = 0,
       .selected = "Item 30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteMenu(30);
    prompt_calls = 0;
    platform::ScriptedTerminal terminal;
    // "/" left with Esc; End scrolls the item area, which is the console window again; "/".
    terminal.Key('/').Extended(kEnd).Key('?').Key('/').Enter();
    menus::MenuResult result{menus::MenuEnd::kNoMenu, "unset"};
    RunBody(terminal, [&] {
      menus::ResetFileMenu();
      if (c.prompt_set) menus::SetSearchPrompt({'/', EscThenComet});
      menus::MenuFileName = "MENU.DAT";
      result = menus::ShowFileMenu();
    });
    EXPECT_EQ(result.end, c.end);
    EXPECT_EQ(result.search_text, c.text);
    EXPECT_EQ(prompt_calls, c.prompt_calls) << "\"?\" is not the prompt's key";
    EXPECT_EQ(menus::SelectedLine.Str(), c.selected);
    const VirtualScreen& scrolled = terminal.Waits()[2];
    EXPECT_EQ(scrolled.RowText(2, 2, 6), "Title");
    EXPECT_EQ(ItemOnRow(scrolled, 4), "Item 14");
    EXPECT_EQ(ItemOnRow(scrolled, 20), "Item 30");
    EXPECT_EQ(BarRow(scrolled), 20);
  }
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
    end = menus::ShowFileMenu().end;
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
      end = menus::ShowFileMenu().end;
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
