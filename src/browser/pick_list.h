// The pick list: a modal, framed, scrolling list over an array of fixed-size text slots, with
// pointer characters around the current item, check marks, paging, search by letter and mouse
// keys. Its look and keys live in PickListSettings; its results in PickedIndex, PickLastKey and
// PickToggles. Where a row shows the pointers, the mark and the text is listing_row.h's: the order
// hook finds the current item on the screen by its left pointer in the column after the left
// frame.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "platform/textui/kit.h"

namespace browser {

inline constexpr int kMaxPickItems = 2000;
// The frame style PickListDefaults gives the box: a single line.
inline constexpr std::uint8_t kDefaultFrameStyle = 1;

struct PickListSettingsRecord {
  std::uint8_t Column;  // left (or right) edge of the box; 0 centres the box
  std::uint8_t TopRow;  // row of the top frame; 0 means row 7
  bool ColumnIsLeft;
  std::uint8_t VisibleRows;  // item rows shown; 0 means 10
  std::uint8_t TextWidth;    // width of the text column; 0 works it out from the longest item
  bool AllowEscape;
  std::uint8_t FrameStyle;
  std::uint8_t FrameFg, FrameBg;
  std::uint8_t CapitalFg;
  std::uint8_t BodyBg;
  std::uint8_t NormalFg;
  std::uint8_t HighlightFg, HighlightBg;
  std::uint8_t LeftPointer, RightPointer;
  std::uint8_t ToggleMark;
  bool AllowToggle;
  std::bitset<256> SelectKeys;
  std::bitset<256> ToggleKeys;
  // A left button on an item's row makes that item current before the list looks at the key, and
  // one beside the items is no key; otherwise the button acts wherever it is pressed.
  bool ClickPicksItem;
  // Called with every key before the list looks at it; may change the key (0 = no key).
  void (*PickKeyHook)(platform::KeyCode& key, std::int16_t current);
  // Called before each key is awaited, with the current item: lets a caller show what belongs
  // to it. It may draw outside the list's box.
  void (*PickWaitHook)(std::int16_t current);
};

extern PickListSettingsRecord PickListSettings;

// Results of the last PickList call.
extern std::int16_t PickedIndex;
extern platform::KeyCode PickLastKey;
extern std::array<std::uint8_t, kMaxPickItems + 1> PickToggles;  // entry i for item i (1-based)

// Gives every setting its default for the detected display (monochrome or colour).
void PickListDefaults();

// Runs the list over `count` (1-2000) slots of `width` + 1 bytes each (a length byte, then the
// characters) laid end to end at `items`, starting on item `start` (brought to the top row, as a
// letter search brings the item it finds). The box stays on the screen; the cursor is not
// touched.
void PickList(const std::uint8_t* items, std::uint8_t width, std::int16_t count,
              std::int16_t start = 1);

}  // namespace browser
