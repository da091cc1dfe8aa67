// The file menu: shows the lines of a MenuFile (line 1 the title, every further line an item) in
// a framed window, moves a highlight bar over the items with the cursor keys, and hands the picked
// line back in SelectedLine. Keys are read with the console's plain key read, so the key hook is
// not active here; the mouse picks the item clicked and its wheel moves the bar. The search, which
// the program hands the menu at start, asks over the menu for a text and shows what it finds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/format.h"
#include "platform/base/text.h"

namespace menus {

// Inputs, set by the caller before each call.
extern platform::Text<255> MenuFileName;
extern std::int16_t MenuColumn;  // column of the frame's left edge
extern std::int16_t MenuRow;     // screen row of the title; the frame's top edge lies one above
extern std::int16_t MenuWidth;   // item characters shown; the menu area is one column wider

// The line last picked with Enter, cut to 78 characters; untouched by Esc and Ctrl+Enter.
extern platform::Text<catalogue::kSelectedLineCapacity> SelectedLine;
// Line 1 and the line count of the last menu file that could be read.
extern platform::Text<255> MenuTitle;
extern std::int16_t MenuLineCount;

enum class MenuEnd {
  kPicked,  // Enter, or a click on an item: SelectedLine holds that item
  kLeft,    // Esc or Ctrl+Enter: SelectedLine unchanged
  kNoMenu,  // the menu file could not be read: its messages were shown, SelectedLine unchanged
};

// The search, which the program hands the menu at the start of a run (the menu cannot reach the
// search itself): the key that opens its prompt, the prompt, which returns the text typed or
// nothing after Esc, and the search itself, which shows what it finds over the menu and gives the
// screen back as it found it. Until one is set, no key opens a prompt.
struct MenuSearch {
  std::uint8_t key = 0;
  std::optional<std::string> (*ask)() = nullptr;
  void (*run)(std::string_view text) = nullptr;
};
void SetMenuSearch(MenuSearch search);

// Shows the menu file named by MenuFileName and returns when the user ends it. One of the
// program's own files (the order file, the archive) is no menu: it shows as a missing one. A search
// runs from within the menu: its lines leave the heap meanwhile (a listing opened from the found
// lines needs it whole) and are read again after it, and the menu goes on with the bar where it
// was. On return the screen under the frame, the cursor, the whole-screen console window and the
// normal colours are as they were before the call.
MenuEnd ShowFileMenu();

// Resets the values that last between calls, and the search, for a new run.
void ResetFileMenu();

}  // namespace menus
