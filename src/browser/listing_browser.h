// The ListingBrowser: loads a ListingFile (Index.Dat, or a listing a category menu names) into one
// block of 885 slots from the heap and shows it in the pick list at full width, with the help
// prompt and the ordering hint box below, while the order hook acts on F1 and F3. VisitListing
// extracts, browses and deletes one catalogue listing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace browser {

// The block of the last load and its line count; valid only until the caller releases the heap.
// A load that finds no file sets the block to null and leaves the count as it was.
extern std::uint8_t* ListingBlock;
extern std::int16_t ListingCount;

// Puts the browser's look into PickListSettings.
void ApplyBrowserSettings();
// The hint box below the list has three rows inside, from this row and column, each 78 columns
// wide.
inline constexpr int kHintRow = 22;
inline constexpr int kHintColumn = 2;
inline constexpr std::size_t kHintWidth = 78;
// Draws the browse screen below the list in the browser's look: the help prompt and the hint box
// with `hints` in its rows, each filled to the box's width. The cursor is hidden.
void DrawBrowseScreen(std::span<const std::string_view> hints);
// Reads the file named by CurrentFile into a new ListingBlock; false (after the missing-file
// window) when it cannot be opened.
bool LoadListing();
// Draws the browse screen and runs the pick list over ListingBlock (nothing when it is null), with
// the highlight on line `start`.
void ShowListing(std::int16_t start = 1);
// LoadListing, then ShowListing when the load succeeded. The caller marks the heap before and
// releases it after.
void BrowseListing(std::int16_t start = 1);
// Extracts the member named by CurrentFile, browses it and deletes it, inside one heap mark. A
// text the run held before the visit stays; one of the program's own files (the order file, the
// archive) is neither extracted over nor shown: the missing-file window says it does not exist.
void VisitListing(std::int16_t start = 1);

// The row (columns 1-80) that the browse screen shows for `line` highlighted and unmarked in a
// listing whose longest line has `longest` characters, on a row without a scroll mark, with the
// screen blank right of the box (as a visit leaves it).
std::string HighlightedListingRow(std::string_view line, std::size_t longest);

}  // namespace browser
