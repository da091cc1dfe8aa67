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

SearchPrompt search_prompt;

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

const catalogue::MenuLine& ItemNumber(const Menu& menu, int number) {
  const catalogue::MenuLine* line = menu.first;
  for (int i = 1; i < number; ++i) line = line->next;
  return *line;
}

void SetItemAreaWindow(const Menu& menu) {
  platform::SetWindow(menu.area_left, menu.area_top, MenuColumn + MenuWidth + 1,
                      MenuRow + menu.AreaHeight - 1);
}

// The search's prompt over the menu, when `key` opens it; the text typed, or nothing. The prompt
// leaves the whole screen as the console window, so the item area is made the window again.
std::optional<std::string> AskForSearchText(const Menu& menu, std::uint8_t key) {
  if (search_prompt.ask == nullptr || key != search_prompt.key) return std::nullopt;
  std::optional<std::string> text = search_prompt.ask();
  SetItemAreaWindow(menu);
  return text;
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
  SetItemAreaWindow(menu);
  menu.PageRows = menu.AreaHeight - 2;
  menu.ShownRows = std::min(menu.PageRows, menu.item_count);
  menu.TopLine = menu.first;
  catalogue::MenuLine* line = menu.first;
  for (int row = 1; row <= menu.ShownRows; ++row) {
    WriteItem(menu, row, *line);
    menu.BottomLine = line;
    line = line->next;
  }
  menu.BarRow = 1;
  menu.BarItem = 1;
}

MenuResult RunKeyLoop(Menu& menu) {
  PaintBar(menu, kBarAttr);
  for (;;) {
    std::uint8_t key = platform::ReadKey();
    PaintBar(menu, kNoBarAttr);
    if (key == platform::kCharEsc) return {MenuEnd::kLeft, ""};
    if (std::optional<std::string> text = AskForSearchText(menu, key)) {
      return {MenuEnd::kSearch, std::move(*text)};
    }
    const bool extended = key == 0 && platform::KeyWaiting();
    if (extended) key = platform::ReadKey();
    if (extended || key == platform::kCharEnter) {
      if (key == platform::kCharEnter) SelectedLine = ItemNumber(menu, menu.BarItem).text;
      switch (key) {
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
    PaintBar(menu, kBarAttr);
    if (key == platform::kCharEnter) return {MenuEnd::kPicked, ""};
    if (key == platform::kCharCtrlEnter) return {MenuEnd::kLeft, ""};
  }
}

void RestoreConsole() {
  platform::SetWindow(1, 1, 80, platform::ScreenRows());
  platform::NormalColors();
  platform::CloseWindow();
}

}  // namespace

void SetSearchPrompt(SearchPrompt prompt) {
  search_prompt = prompt;
}

MenuResult ShowFileMenu() {
  Menu menu;
  CountMenuLines();
  menu.MenuRows = MenuLineCount <= 20 ? MenuLineCount - 1 : 17;
  menu.AreaHeight = std::max(menu.MenuRows + 2, 5);
  platform::OpenWindow(MenuColumn, MenuRow - 1, MenuColumn + MenuWidth + 2,
                       MenuRow + menu.AreaHeight + 3, 7, 1, 2);
  if (!LoadMenuFile(menu)) {
    RestoreConsole();
    return {MenuEnd::kNoMenu, ""};
  }
  DrawMenuArea(menu);
  MenuResult result = RunKeyLoop(menu);
  platform::ReleaseHeap(menu.mark);
  RestoreConsole();
  return result;
}

void ResetFileMenu() {
  SelectedLine.Clear();
  search_prompt = {};
  MenuTitle.Clear();
  MenuLineCount = 0;
}

}  // namespace menus
