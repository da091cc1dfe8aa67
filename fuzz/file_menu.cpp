// The file menu driven headless over any menu file with any keys. Input: the keys, a byte 0, then
// the menu file. The screen, the cursor, the console window and colours, the windows and the heap
// must be given back; the title and line count follow the line model; a pick is one of the items;
// a text searched for with "/" has 1 to 40 characters, not all blanks, and the search finds the
// menu's lines off the heap.
#include "menus/file_menu.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "line_model.h"
#include "platform/base/heap.h"
#include "platform/base/runtime.h"
#include "platform/screen/screen.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"
#include "platform/textui/program_run.h"
#include "search/search_prompt.h"

namespace {

constexpr std::size_t kMenuLineCapacity = 85;
constexpr std::size_t kCountCapacity = 255;
// Menu records of this many lines fit the heap with room to spare; more may end the run with a
// heap overflow, as a menu the heap cannot hold does.
constexpr std::size_t kLinesThatFit = 1000;

// Something on every cell, so that a cell the menu does not give back shows.
void PaintScreen() {
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    std::string text;
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      text.push_back(static_cast<char>('A' + (row * 7 + column) % 26));
    }
    platform::FastWrite(1, row, static_cast<std::uint8_t>(row * 9), text);
  }
  platform::SetCursor(40, 12);
}

// A search that stands for the program's: the text must be one the prompt gives, and the menu's
// lines must be off the heap while it runs.
std::size_t heap_without_menu = 0;
void CheckSearch(std::string_view text) {
  fuzz::Require(!text.empty() && text.size() <= 40 && text.find_first_not_of(' ') != text.npos,
                "the text searched for");
  fuzz::Require(platform::HeapUsed() == heap_without_menu, "the menu's lines are on the heap");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch::Get().Clear();
  const auto [keys, menu_file] = fuzz::SplitOnce(fuzz::Bytes(data, size), '\0');
  fuzz::WriteFile("MENU.DAT", menu_file);
  const std::vector<std::string> lines = fuzz::ModelLines(menu_file, kMenuLineCapacity);
  std::vector<std::string> items(lines.begin() + 1, lines.end());
  if (items.empty()) items.emplace_back();

  platform::ScriptedTerminal terminal;
  fuzz::QueueKeys(terminal, keys);
  menus::MenuEnd end = menus::MenuEnd::kNoMenu;
  const int exit_code = platform::RunProgramOn(terminal, [&] {
    menus::ResetFileMenu();
    menus::SetMenuSearch({search::kSearchKey, search::AskSearchText, CheckSearch});
    PaintScreen();
    const platform::VirtualScreen before = platform::Screen();
    const std::size_t heap_before = platform::HeapUsed();
    heap_without_menu = heap_before;
    menus::MenuFileName = "menu.dat";
    menus::MenuColumn = 1;
    menus::MenuRow = 2;
    menus::MenuWidth = 26;
    end = menus::ShowFileMenu();
    const platform::VirtualScreen& after = platform::Screen();
    fuzz::Require(after.cells == before.cells, "the screen under the menu was not given back");
    fuzz::Require(after.cursor_column == before.cursor_column &&
                      after.cursor_row == before.cursor_row &&
                      after.cursor_shape == before.cursor_shape,
                  "the cursor was not given back");
    fuzz::Require(platform::CursorColumn() == 40 && platform::CursorRow() == 12,
                  "the whole-screen console window was not given back");
    fuzz::Require(platform::TextAttr() == platform::kNormalAttr, "the colours were not given back");
    fuzz::Require(platform::OpenWindowCount() == 0, "a window was left open");
    fuzz::Require(platform::HeapUsed() == heap_before, "the heap was not given back");
  });
  if (exit_code == platform::kHeapOverflow) {
    fuzz::Require(lines.size() > kLinesThatFit, "a small menu exhausted the heap");
    return 0;
  }
  fuzz::Require(exit_code == 0, "the menu ended the run: " + std::to_string(exit_code));
  fuzz::Require(end != menus::MenuEnd::kNoMenu, "the menu file was not read");
  fuzz::Require(menus::MenuLineCount ==
                    static_cast<std::int16_t>(fuzz::ModelLines(menu_file, kCountCapacity).size()),
                "line count");
  fuzz::Require(menus::MenuTitle.View() == lines.front(), "title");
  if (end == menus::MenuEnd::kPicked) {
    bool found = false;
    for (const std::string& item : items)
      found = found || menus::SelectedLine.View() == item.substr(0, 78);
    fuzz::Require(found, "the pick is none of the items");
  }
  return 0;
}
