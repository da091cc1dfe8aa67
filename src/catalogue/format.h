// The catalogue's format as the program reads it, shared by the program and catalog-pack: the
// members extracted by fixed names, the main-menu and category-menu items with a meaning of their
// own, the layout of a menu line, and the capacities of the texts and blocks lines are read into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/base/text.h"

namespace catalogue {

// The archive, the members the program extracts by these names and the file of the order, each
// with its role. Names are matched without regard to case, so each is spelled once, here.
inline constexpr std::string_view kArchiveFile = "CATALOG.VRX";
inline constexpr std::string_view kOpeningScreenFile = "OpenScrn.Dat";  // a ScreenFile
inline constexpr std::string_view kMainScreenFile = "MainScrn.Dat";     // a ScreenFile
inline constexpr std::string_view kMainMenuFile = "MainMenu.Dat";       // a MenuFile
inline constexpr std::string_view kIndexFile = "Index.Dat";             // a ListingFile
inline constexpr std::string_view kLetterheadFile = "LETHEAD.DAT";      // the LetterheadFile
// The OrderFile: not a member; the program creates it, appends to it and deletes it.
inline constexpr std::string_view kOrderFile = "ORDER.DAT";

// The most bytes of a text file the program reads; a larger one is refused unread. A catalogue
// text is never larger than the archiver extracts (its member bound, many times the largest
// listing); the order file grows by one line per capture, and its bound is far beyond any order.
inline constexpr std::uint64_t kCatalogueTextBound = std::uint64_t{1} << 20;
inline constexpr std::uint64_t kOrderFileBound = std::uint64_t{16} << 20;

// The bound of the text file `name` (blanks after the name are not part of it).
inline std::uint64_t TextFileBound(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return platform::SameIgnoringCase(name, kOrderFile) ? kOrderFileBound : kCatalogueTextBound;
}

// Main-menu items that act when the whole line is exactly their text.
inline constexpr std::string_view kIndexItem = "Index of programs";
inline constexpr std::string_view kNewOrderItem = "Start a New Order";
inline constexpr std::string_view kReviewOrderItem = "Review Your Order";
inline constexpr std::string_view kPrintOrderItem = "Print Order Form";
// A main-menu line beginning with kQuitPrefix ends the program; a category-menu line beginning
// with kReturnPrefix goes back to the main menu. Both tests are case-sensitive.
inline constexpr std::string_view kQuitPrefix = "Quit";
inline constexpr std::string_view kReturnPrefix = "Return";

// A menu line shows columns 1-26 and may name a file in columns 27-38, left-aligned and followed
// by blanks up to 12 characters (8, a point and 3).
inline constexpr std::size_t kMenuItemWidth = 26;
inline constexpr std::size_t kNameFirstColumn = 27;
inline constexpr std::size_t kNameLastColumn = 38;
inline constexpr std::size_t kNameLength = kNameLastColumn - kNameFirstColumn + 1;

// Capacities of the texts lines are read into; a longer line keeps its first characters.
inline constexpr std::size_t kLineCapacity = 255;  // a screen line, a line counted or printed
inline constexpr std::size_t kMenuLineCapacity = 85;
inline constexpr std::size_t kSelectedLineCapacity = 78;
inline constexpr std::size_t kListingLineCapacity = 73;

// A listing is loaded into one block of 885 slots: a length byte and up to 73 characters each.
inline constexpr std::size_t kListingSlots = 885;
inline constexpr std::size_t kListingSlotSize = kListingLineCapacity + 1;
inline constexpr std::size_t kListingBlockSize = kListingSlots * kListingSlotSize;  // 65,490

// A screen file shows at most 24 lines, written one after the other without a line break, so a
// line of 80 characters fills one row of the screen.
inline constexpr std::size_t kScreenFileLines = 24;
inline constexpr std::size_t kScreenLineWidth = 80;
// The opening screen's two banner rows cover this row of the screen and the next.
inline constexpr int kBannerRow = 24;

// Columns 27-38 of a menu line, the blanks after the name included; fewer when the line ends
// earlier.
inline std::string_view NameColumns(std::string_view line) {
  return platform::Columns(line, kNameFirstColumn, kNameLastColumn);
}

// True when a menu line's name columns name a file: they are not empty and do not begin with a
// blank.
inline bool NamesAFile(std::string_view name_columns) {
  return !name_columns.empty() && name_columns.front() != ' ';
}

}  // namespace catalogue
