// Where a row of the pick list's box shows what, for a box whose left frame is in column `left`
// and whose text column is `text_width` wide: the left frame, the left pointer (or a blank), the
// mark (or a blank), a blank, the text cut or filled with blanks to the text width, the right
// pointer (or a blank) and the right frame. The pick list draws its rows and places its box by
// it. The listing browser's box stands at column 1 with its own pointers: the order hook finds the
// highlighted row there by its pointer and reads the order line from it, and the found lines,
// shown in the same box, lay out their title and their F3 by it.
#pragma once

#include <cstdint>

namespace browser {

struct RowPlaces {
  int left = 1;        // the left frame
  int text_width = 1;  // the width of the text column

  constexpr int LeftPointer() const { return left + 1; }
  constexpr int Mark() const { return left + 2; }
  // Character k of the item (counted from 1) is in column Text() + k - 1.
  constexpr int Text() const { return left + 4; }
  constexpr int TextEnd() const { return Text() + text_width - 1; }
  constexpr int RightPointer() const { return TextEnd() + 1; }
  constexpr int RightFrame() const { return RightPointer() + 1; }
  // The box's columns, frames included.
  constexpr int BoxWidth() const { return RightFrame() - left + 1; }
};

// The text width the pick list works out from its items: one more than the longest item, so that
// a blank stands between every text and the right pointer.
constexpr int TextWidthFor(int longest) {
  return longest + 1;
}

// The listing browser's box: its left frame in column 1 and its top frame on row 1, a right arrow
// before the highlighted line and a left arrow after it.
inline constexpr int kListingLeftFrame = 1;
inline constexpr int kListingTopFrame = 1;
inline constexpr std::uint8_t kListingLeftPointer = 26;
inline constexpr std::uint8_t kListingRightPointer = 27;

constexpr RowPlaces ListingRow(int text_width) {
  return {kListingLeftFrame, text_width};
}

// On the listing browser's rows, whatever the text width: the column of the pointer, and the
// columns an order line is read from, the 69 characters from the text column to column 73.
inline constexpr int kListingPointerColumn = ListingRow(1).LeftPointer();
inline constexpr int kCaptureFirstColumn = ListingRow(1).Text();
inline constexpr int kCaptureLastColumn = 73;

}  // namespace browser
