// Listings read from the menus.
#include "search/listing_places.h"

#include <unordered_set>

#include "catalogue/format.h"
#include "platform/base/text.h"
#include "platform/files/text_lines.h"

namespace search {

namespace {

// Text of nothing but blanks gives an empty view, since no last non-blank is found.
std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// The items of a menu file as the file menu reads them: every line after the title, cut as a
// picked line is (it keeps 85 characters, the pick 78 of them).
std::vector<std::string_view> PickableLines(std::string_view menu) {
  // The lines are views into `menu`, so its text must outlive them.
  std::vector<std::string_view> lines = platform::SplitTextLines(menu);
  // Dropping the title needs at least one line from SplitTextLines.
  lines.erase(lines.begin());
  // A menu with only a title still gives one item, an empty line.
  if (lines.empty()) lines.emplace_back();
  for (std::string_view& line : lines)
    line = platform::Head(line, catalogue::kSelectedLineCapacity);
  return lines;
}

// Copies both parts into strings, so the item can outlive the menu text; a line whose name columns
// name no file gives nothing.
std::optional<MenuItem> NamedFile(std::string_view line) {
  const std::string_view name = catalogue::NameColumns(line);
  if (!catalogue::NamesAFile(name)) return std::nullopt;
  return MenuItem{
      std::string(WithoutTrailingBlanks(platform::Head(line, catalogue::kMenuItemWidth))),
      std::string(WithoutTrailingBlanks(name))};
}

// Whether a main-menu line does something else than open a category.
bool IsFixedItem(std::string_view line) {
  return line.starts_with(catalogue::kQuitPrefix) || line == catalogue::kNewOrderItem ||
         line == catalogue::kReviewOrderItem || line == catalogue::kPrintOrderItem;
}

}  // namespace

std::vector<MainMenuItem> MainMenuItems(std::string_view main_menu) {
  std::vector<MainMenuItem> items;
  for (const std::string_view line : PickableLines(main_menu)) {
    // Tested first because the index line takes its file from kIndexFile, not from its own name
    // columns.
    if (line == catalogue::kIndexItem) {
      items.push_back({{std::string(line), std::string(catalogue::kIndexFile)}, true});
    } else if (!IsFixedItem(line)) {
      if (std::optional<MenuItem> item = NamedFile(line))
        items.push_back({std::move(*item), false});
    }
  }
  return items;
}

std::vector<MenuItem> CategoryMenuItems(std::string_view category_menu) {
  std::vector<MenuItem> items;
  for (const std::string_view line : PickableLines(category_menu)) {
    // Skipped before its name columns are looked at, so it can never become a listing.
    if (line.starts_with(catalogue::kReturnPrefix)) continue;
    if (std::optional<MenuItem> item = NamedFile(line)) items.push_back(std::move(*item));
  }
  return items;
}

std::vector<ListingPlace> PlaceListings(
    const std::vector<MainMenuItem>& main_items,
    const std::function<std::optional<std::vector<MenuItem>>(const std::string& menu)>&
        category_items) {
  std::vector<ListingPlace> places;
  std::unordered_set<std::string> placed;  // their names in upper case
  const auto add = [&](const std::string& name, const std::string& category,
                       const std::string& item) {
    // The insert succeeds only for a name not yet placed: "Games.Dat" and then "GAMES.DAT" give
    // one place, with the first spelling, category and item.
    if (placed.insert(platform::UpperCase(name)).second) places.push_back({name, category, item});
  };
  bool index_placed = false;
  for (const MainMenuItem& main : main_items) {
    if (main.is_index) {
      add(main.item.file, main.item.text, "");
      index_placed = true;
      continue;
    }
    const std::optional<std::vector<MenuItem>> items = category_items(main.item.file);
    // Nothing is marked as placed for such a menu, so a later category can still place the same
    // listings.
    if (!items) continue;
    for (const MenuItem& item : *items) add(item.file, main.item.text, item.text);
  }
  // If a category menu has already named the index file, `add` leaves it at that earlier place.
  if (!index_placed)
    add(std::string(catalogue::kIndexFile), std::string(catalogue::kIndexItem), "");
  return places;
}

}  // namespace search
