// The file menu: shows the lines of a MenuFile (line 1 the title, every further line an item) in
// a framed window, moves a highlight bar over the items with the cursor keys, and hands the picked
// line back in SelectedLine. Keys are read with the console's plain key read, so the key hook is
// not active here. "/" asks for a text to find in the catalogue (search_prompt.h) over the menu.
#pragma once

#include <cstdint>
#include <string>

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
// The text asked for after "/" when the menu ended with kSearch.
extern std::string SearchText;
// Line 1 and the line count of the last menu file that could be read.
extern platform::Text<255> MenuTitle;
extern std::int16_t MenuLineCount;

enum class MenuEnd {
  kPicked,  // Enter: SelectedLine holds the highlighted item
  kLeft,    // Esc or Ctrl+Enter: SelectedLine unchanged
  kNoMenu,  // the menu file could not be read: its messages were shown, SelectedLine unchanged
  kSearch,  // "/" and a text: SearchText holds it, SelectedLine unchanged
};

// Shows the menu file named by MenuFileName and returns when the user ends it. On return the
// screen under the frame, the cursor, the whole-screen console window and the normal colours are
// as they were before the call.
MenuEnd ShowFileMenu();

// Resets the values that last between calls, for a new run.
void ResetFileMenu();

}  // namespace menus
