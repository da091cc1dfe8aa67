// The file menu.
#include "menus/file_menu.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "catalogue/format.h"
#include "catalogue/menu_line.h"
#include "catalogue/working_files.h"
#include "platform/base/heap.h"
#include "platform/base/key_codes.h"
#include "platform/files/files.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"

namespace menus {

platform::Text<255> MenuFileName;
std::int16_t MenuColumn = 1;
std::int16_t MenuRow = 2;
std::int16_t MenuWidth = catalogue::kMenuItemWidth;
platform::Text<catalogue::kSelectedLineCapacity> SelectedLine;
platform::Text<255> MenuTitle;
std::int16_t MenuLineCount = 0;

namespace {

MenuSearch menu_search;

constexpr std::uint8_t kBarAttr = 0x70;    // black on light grey
constexpr std::uint8_t kNoBarAttr = 0x07;  // light grey on black
constexpr std::uint8_t kDoubleLine = 205;
constexpr int kCountFailureDelay = 3000;
constexpr int kLoadFailureDelay = 4000;

// The state and geometry of one call, by the names the menu's description uses.
struct Menu {
  int MenuRows = 0;    // item rows asked for
  int AreaHeight = 5;  // MenuRows + 2, at least 5
  int PageRows = 3;    // AreaHeight - 2: the rows of the item area
  int item_count = 0;
  int ShownRows = 0;  // the smaller of PageRows and the item count
  int BarRow = 1;     // 1..PageRows: the row of the item area that holds the bar
  int BarItem = 1;    // 1..item count: the highlighted item
  catalogue::MenuLine* first = nullptr;
  catalogue::MenuLine* TopLine = nullptr;     // shown on the first row of the item area
  catalogue::MenuLine* BottomLine = nullptr;  // shown on the last filled row
  platform::HeapMark mark = 0;
  // The item area, in screen coordinates.
  int area_left = 2;
  int area_top = 4;
};

// Opens the menu file for reading; one of the program's own files is no menu and is not opened.
int OpenMenuFile(platform::TextReader& reader) {
  if (catalogue::IsOwnFile(MenuFileName)) return platform::kAccessDenied;
  return reader.Open(MenuFileName, catalogue::kCatalogueTextBound);
}

void CountMenuLines() {
  platform::TextReader reader;
  if (OpenMenuFile(reader) != 0) {
    platform::WriteFileRefusal(MenuFileName, catalogue::kCatalogueTextBound);
    platform::Write("File was not found!...  Aborting.");
    platform::Delay(kCountFailureDelay);
    return;
  }
  MenuLineCount = 0;
  do {
    reader.ReadLine(catalogue::kLineCapacity);
    ++MenuLineCount;
  } while (!reader.AtEnd());
}

bool LoadMenuFile(Menu& menu) {
  platform::TextReader reader;
  if (OpenMenuFile(reader) != 0) {
    platform::Write("file not found.  Abort.");
    platform::Delay(kLoadFailureDelay);
    return false;
  }
  menu.mark = platform::MarkHeap();
  MenuTitle = reader.ReadLine(catalogue::kMenuLineCapacity);
  catalogue::MenuLine* first = platform::HeapNew<catalogue::MenuLine>();
  first->text = reader.ReadLine(catalogue::kMenuLineCapacity);
  first->next = first->prev = first;
  menu.item_count = 1;
  while (!reader.AtEnd()) {
    catalogue::MenuLine* line = platform::HeapNew<catalogue::MenuLine>();
    line->text = reader.ReadLine(catalogue::kMenuLineCapacity);
    line->prev = first->prev;
    line->next = first;
    first->prev->next = line;
    first->prev = line;
    ++menu.item_count;
  }
  menu.first = first;
  return true;
}

// Writes an item on row `row` of the item area: a blank, then its first MenuWidth characters. The
// write stays in its row: it never runs on into the next one nor scrolls the area.
void WriteItem(const Menu& menu, int row, const catalogue::MenuLine& line) {
  std::string text = " ";
  text += platform::Head(line.text, static_cast<std::size_t>(MenuWidth));
  platform::FastWrite(menu.area_left, menu.area_top + row - 1, platform::TextAttr(), text);
}

void PaintBar(const Menu& menu, std::uint8_t attr) {
  const int row = MenuRow + 1 + menu.BarRow;
  for (int column = MenuColumn + 1; column <= MenuColumn + MenuWidth + 1; ++column) {
    platform::SetCellAttr(column, row, attr);
  }
}

void MoveBarDown(Menu& menu) {
  ++menu.BarRow;
  ++menu.BarItem;
  if (menu.BarRow > menu.PageRows) {
    menu.BarRow = menu.PageRows;
    platform::SetCursor(1, 1);
    platform::DeleteLine();
    menu.TopLine = menu.TopLine->next;
    menu.BottomLine = menu.BottomLine->next;
    WriteItem(menu, menu.PageRows, *menu.BottomLine);
  }
}

void MoveBarUp(Menu& menu) {
  --menu.BarRow;
  --menu.BarItem;
  if (menu.BarRow < 1) {
    menu.BarRow = 1;
    platform::SetCursor(1, 1);
    platform::InsertLine();
    menu.TopLine = menu.TopLine->prev;
    menu.BottomLine = menu.BottomLine->prev;
    WriteItem(menu, 1, *menu.TopLine);
  }
}

catalogue::MenuLine* ItemNumber(const Menu& menu, int number) {
  catalogue::MenuLine* line = menu.first;
  for (int i = 1; i < number; ++i) line = line->next;
  return line;
}

void SetItemAreaWindow(const Menu& menu) {
  platform::SetWindow(menu.area_left, menu.area_top, MenuColumn + MenuWidth + 1,
                      MenuRow + menu.AreaHeight - 1);
}

void SetWholeScreenWindow() {
  platform::SetWindow(1, 1, 80, platform::ScreenRows());
}

// Shows the page with the bar on item `bar_item` in row `bar_row` of the item area, as far as the
// items allow: the first page is ShowPageAt(menu, 1, 1).
void ShowPageAt(Menu& menu, int bar_item, int bar_row) {
  SetItemAreaWindow(menu);
  platform::ClearScreen();
  menu.ShownRows = std::min(menu.PageRows, menu.item_count);
  menu.BarItem = std::clamp(bar_item, 1, menu.item_count);
  int top = std::clamp(menu.BarItem - bar_row + 1, 1, menu.item_count - menu.ShownRows + 1);
  top = std::clamp(top, menu.BarItem - menu.ShownRows + 1, menu.BarItem);
  menu.BarRow = menu.BarItem - top + 1;
  catalogue::MenuLine* line = ItemNumber(menu, top);
  menu.TopLine = line;
  for (int row = 1; row <= menu.ShownRows; ++row) {
    WriteItem(menu, row, *line);
    menu.BottomLine = line;
    line = line->next;
  }
}

// The search's prompt over the menu and, when a text is typed, the search. The menu's lines are
// released for it and read again after it (false when the file can no longer be read: its message
// is shown); the bar stays where it was, and shows under the search's notices.
bool SearchOverTheMenu(Menu& menu) {
  const std::optional<std::string> text = menu_search.ask();
  if (text && menu_search.run != nullptr) {
    PaintBar(menu, kBarAttr);
    SetWholeScreenWindow();
    platform::ReleaseHeap(menu.mark);
    menu_search.run(*text);
    if (!LoadMenuFile(menu)) return false;
    platform::SetTextColor(7);
    platform::SetTextBackground(0);
    ShowPageAt(menu, menu.BarItem, menu.BarRow);
  }
  SetItemAreaWindow(menu);
  return true;
}

void DrawMenuArea(Menu& menu) {
  const int width = MenuWidth + 1;
  platform::SetWindow(MenuColumn + 1, MenuRow, MenuColumn + width, MenuRow + menu.AreaHeight + 2);
  platform::SetTextColor(7);
  platform::SetTextBackground(0);
  platform::ClearScreen();
  const std::string double_line(static_cast<std::size_t>(width), static_cast<char>(kDoubleLine));
  platform::SetCursor(1, 1);
  platform::Write(platform::Head(MenuTitle, static_cast<std::size_t>(width)));
  platform::SetCursor(1, 2);
  platform::Write(double_line);
  platform::SetCursor(1, menu.AreaHeight + 1);
  platform::Write(double_line);
  platform::SetCursor(1, menu.AreaHeight + 2);
  platform::Write(" \x19\x18 PgUp PgDn \x1A highlites");
  platform::SetCursor(1, menu.AreaHeight + 3);
  platform::Write(" Press <Enter> to Select ");

  menu.area_left = MenuColumn + 1;
  menu.area_top = MenuRow + 2;
  menu.PageRows = menu.AreaHeight - 2;
  ShowPageAt(menu, 1, 1);
}

// The scan codes that move the bar.
void ActOnScan(Menu& menu, std::uint8_t scan) {
  switch (scan) {
    case platform::kScanDown:
      if (menu.BarItem < menu.item_count) MoveBarDown(menu);
      break;
    case platform::kScanPgDn:
      for (int i = 1; i < menu.ShownRows; ++i) {
        if (menu.BarItem < menu.item_count) MoveBarDown(menu);
      }
      break;
    case platform::kScanEnd:
      for (int i = 0; i < menu.item_count; ++i) {
        if (menu.BarItem < menu.item_count) MoveBarDown(menu);
      }
      break;
    case platform::kScanUp:
      if (menu.BarItem > 1) MoveBarUp(menu);
      break;
    case platform::kScanPgUp:
      for (int i = 1; i < menu.ShownRows; ++i) {
        if (menu.BarItem > 1) MoveBarUp(menu);
      }
      break;
    case platform::kScanHome:
      for (int i = 0; i < menu.item_count; ++i) {
        if (menu.BarItem > 1) MoveBarUp(menu);
      }
      break;
    default:
      break;
  }
}

// The mouse where the pointer is: the wheel moves the bar as Up and Down do; the left button on
// an item's row puts the bar there and picks the item (true). Anything else does nothing.
bool ActOnMouse(Menu& menu, const platform::KeyOrMouse& mouse) {
  if (mouse.code == platform::kMouseUp) ActOnScan(menu, platform::kScanUp);
  if (mouse.code == platform::kMouseDown) ActOnScan(menu, platform::kScanDown);
  if (mouse.code != platform::kMouseLeftButton) return false;
  const int row = mouse.row - menu.area_top + 1;
  const bool on_item = row >= 1 && row <= menu.ShownRows && mouse.column >= menu.area_left &&
                       mouse.column <= MenuColumn + MenuWidth + 1;
  if (!on_item) return false;
  menu.BarItem += row - menu.BarRow;
  menu.BarRow = row;
  SelectedLine = ItemNumber(menu, menu.BarItem)->text;
  return true;
}

MenuEnd RunKeyLoop(Menu& menu) {
  PaintBar(menu, kBarAttr);
  for (;;) {
    const platform::KeyOrMouse input = platform::ReadKeyOrMouse();
    PaintBar(menu, kNoBarAttr);
    if (input.mouse) {
      const bool picked = ActOnMouse(menu, input);
      PaintBar(menu, kBarAttr);
      if (picked) return MenuEnd::kPicked;
      continue;
    }
    std::uint8_t key = input.code;
    if (key == platform::kCharEsc) return MenuEnd::kLeft;
    if (menu_search.ask != nullptr && key == menu_search.key) {
      if (!SearchOverTheMenu(menu)) return MenuEnd::kNoMenu;
      PaintBar(menu, kBarAttr);
      continue;
    }
    const bool extended = key == 0 && platform::KeyWaiting();
    if (extended) key = platform::ReadKey();
    if (key == platform::kCharEnter) SelectedLine = ItemNumber(menu, menu.BarItem)->text;
    if (extended) ActOnScan(menu, key);
    PaintBar(menu, kBarAttr);
    if (key == platform::kCharEnter) return MenuEnd::kPicked;
    if (key == platform::kCharCtrlEnter) return MenuEnd::kLeft;
  }
}

void RestoreConsole() {
  SetWholeScreenWindow();
  platform::NormalColors();
  platform::CloseWindow();
}

}  // namespace

void SetMenuSearch(MenuSearch search) {
  menu_search = search;
}

MenuEnd ShowFileMenu() {
  Menu menu;
  CountMenuLines();
  menu.MenuRows = MenuLineCount <= 20 ? MenuLineCount - 1 : 17;
  menu.AreaHeight = std::max(menu.MenuRows + 2, 5);
  platform::OpenWindow(MenuColumn, MenuRow - 1, MenuColumn + MenuWidth + 2,
                       MenuRow + menu.AreaHeight + 3, 7, 1, 2);
  if (!LoadMenuFile(menu)) {
    RestoreConsole();
    return MenuEnd::kNoMenu;
  }
  DrawMenuArea(menu);
  const MenuEnd end = RunKeyLoop(menu);
  // A menu whose file could not be read again after a search holds nothing on the heap.
  if (end != MenuEnd::kNoMenu) platform::ReleaseHeap(menu.mark);
  RestoreConsole();
  return end;
}

void ResetFileMenu() {
  SelectedLine.Clear();
  menu_search = {};
  MenuTitle.Clear();
  MenuLineCount = 0;
}

}  // namespace menus
