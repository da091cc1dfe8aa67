// Which listings a search covers, read from the menus as the program reads them when they are
// picked: the index of programs where the main menu's "Index of programs" line stands (or last,
// when no line offers it), and every listing each category menu names, through the main menu's
// category lines. Each listing comes once, at its first place in menu order; file names are
// compared without regard to letter case.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace search {

// A menu item that names a file: the text the menu shows (columns 1-26, without the blanks after
// it) and the file named in columns 27-38 (without the blanks after it).
struct MenuItem {
  std::string text;
  std::string file;
};

// The main menu's items that lead to listings, in menu order: category lines (the file is the
// category menu) and the index line (the file is Index.Dat).
struct MainMenuItem {
  MenuItem item;
  bool is_index = false;
};

std::vector<MainMenuItem> MainMenuItems(std::string_view main_menu);
std::vector<MenuItem> CategoryMenuItems(std::string_view category_menu);

// A listing the search covers and the menu items that lead to it.
struct ListingPlace {
  std::string name;      // the listing file
  std::string category;  // the main menu's item
  std::string item;      // the category menu's item; empty for the index
};

// The listings in menu order. `category_items` gives the items of a category menu, or nothing
// when that menu is missing or cannot be read: its listings are left out.
std::vector<ListingPlace> PlaceListings(
    const std::vector<MainMenuItem>& main_items,
    const std::function<std::optional<std::vector<MenuItem>>(const std::string& menu)>&
        category_items);

}  // namespace search
