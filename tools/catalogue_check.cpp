// The catalogue checker: follows the catalogue from its fixed files through the menus, checking
// each file in the role the program gives it.
#include "catalogue_check.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "catalogue/format.h"
#include "catalogue/menu_line.h"
#include "member_text.h"
#include "menu_items.h"
#include "platform/base/heap.h"
#include "platform/base/text.h"

namespace pack {
namespace {

using catalogue::kListingLineCapacity;
using catalogue::kListingSlots;
using catalogue::kMenuItemWidth;
using catalogue::kNameLength;
using catalogue::kScreenFileLines;
using catalogue::kScreenLineWidth;

// "1,500"
std::string Thousands(std::size_t value) {
  std::string digits = std::to_string(value);
  // Commas go in from the right, so an insertion does not move the places still to come: 1234567
  // has 7 digits, so at is 4 and then 1, giving "1234,567" and then "1,234,567". The position is
  // signed because a number of one or two digits starts below zero, and a three-digit one stops at
  // 0 without a leading comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return digits;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// "6 category menus", "1 listing".
std::string Count(std::size_t count, const std::string& noun, const std::string& nouns) {
  return std::to_string(count) + " " + (count == 1 ? noun : nouns);
}

// One walk through a catalogue. The lookup map, the reached set and the result hold pointers to
// elements of catalogue.files, so that container must stay alive and unchanged while they are in
// use. Findings gather in result_ in the order the checks run.
class Checker {
 public:
  explicit Checker(const Catalogue& catalogue) : catalogue_(catalogue) {
    for (const CatalogueFile& file : catalogue.files) {
      // try_emplace keeps the first file of a name and ignores later ones that differ at most in
      // case. Such a later file can't be found by name, so it ends up among the files not reached.
      by_name_.try_emplace(platform::UpperCase(file.name), &file);
    }
  }

  // The order of the passes matters: the main menu fills category_menus, the category menus fill
  // listings, and what is left unmarked after that is reported as not reached. A missing fixed
  // file is reported at the start and its later check is skipped, so the walk goes on with the
  // rest.
  CheckResult Run() {
    for (const std::string_view name :
         {catalogue::kOpeningScreenFile, catalogue::kMainScreenFile, catalogue::kMainMenuFile,
          catalogue::kIndexFile, catalogue::kLetterheadFile}) {
      if (Find(name) == nullptr) Error(catalogue_.where, 0, 0, std::string(name) + " is missing");
    }
    for (const std::string_view name :
         {catalogue::kOpeningScreenFile, catalogue::kMainScreenFile}) {
      if (const CatalogueFile* screen = Find(name)) CheckScreen(*screen);
    }
    std::vector<const CatalogueFile*> category_menus;
    std::vector<const CatalogueFile*> listings;
    if (const CatalogueFile* main_menu = Find(catalogue::kMainMenuFile)) {
      CheckMainMenu(*main_menu, category_menus);
    }
    // Reach lets a file be checked in one role, the first it is met in. A category line that names
    // the main menu itself therefore adds no second check, and menus naming each other can't make
    // the walk go round.
    for (const CatalogueFile* menu : category_menus) CheckCategoryMenu(*menu, listings);
    const CatalogueFile* index = Find(catalogue::kIndexFile);
    // The index is checked as a listing whether or not a category menu names it.
    if (index != nullptr) CheckListing(*index);
    for (const CatalogueFile* listing : listings) {
      if (listing != index) CheckListing(*listing);
    }
    // The letterhead is printed as it stands.
    if (const CatalogueFile* letterhead = Find(catalogue::kLetterheadFile)) Reach(*letterhead);
    // This has to come after all the passes above, since a file they have not marked yet would be
    // reported wrongly.
    for (const CatalogueFile& file : catalogue_.files) {
      if (!reached_set_.contains(&file)) NotReached(file);
    }
    // The counts are of different files found, not of menu lines: Add drops repeated names and
    // missing files before they reach these lists.
    result_.followed = Followed(category_menus.size(), listings.size());
    // The result is moved out and leaves the member emptied, so Run is good for one call on a
    // Checker.
    return std::move(result_);
  }

 private:
  const CatalogueFile* Find(std::string_view name) const {
    // The keys were upper-cased in the constructor, so the name must be too; that makes the lookup
    // blind to case.
    const auto found = by_name_.find(platform::UpperCase(name));
    return found == by_name_.end() ? nullptr : found->second;
  }

  // Line and column count from 1; callers pass 0 for both when a finding concerns a whole file or
  // the catalogue. The flag true marks an error, false a warning.
  void Error(const std::string& path, int line, int column, std::string text) {
    result_.findings.push_back({path, line, column, true, std::move(text)});
  }
  void Warning(const std::string& path, int line, int column, std::string text) {
    result_.findings.push_back({path, line, column, false, std::move(text)});
  }

  // The file's lines as the program reads them from its member: a member without characters
  // reads as one empty line.
  static std::vector<std::string_view> ProgramLines(const CatalogueFile& file) {
    // The views do not own their characters, so they are good only while the catalogue's text is.
    // Callers can count on at least one line.
    if (file.lines.empty()) return {std::string_view()};
    return {file.lines.begin(), file.lines.end()};
  }

  // Marks the file reached; the first time, checks what every reached file must satisfy. False
  // when it was reached before.
  bool Reach(const CatalogueFile& file) {
    // The insertion is both the test and the mark. Callers that go on to check a file's content
    // return at once on false, so its findings are not given twice.
    if (!reached_set_.insert(&file).second) return false;
    result_.reached.push_back(&file);
    if (!Is83Name(file.name)) Error(file.path, 0, 0, "not an 8.3 file name");
    if (file.stored) CheckLoneLineFeeds(file);
    return true;
  }

  void CheckLoneLineFeeds(const CatalogueFile& file) {
    int count = 0;
    int first = 0;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
      const auto in_line = std::count(file.lines[i].begin(), file.lines[i].end(), '\n');
      if (in_line > 0 && first == 0) first = static_cast<int>(i) + 1;
      count += static_cast<int>(in_line);
    }
    if (count > 0) {
      Warning(file.path, first, static_cast<int>(file.lines[first - 1].find('\n')) + 1,
              "a lone LF does not end a line (" + std::to_string(count) +
                  " in this file); end lines with CR LF");
    }
  }

  // A tab shows as one character, so the columns after it would not line up.
  void CheckTabs(const CatalogueFile& file) {
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
      // Only the first tab of a line is reported, so a line with several gives one error.
      const std::size_t tab = file.lines[i].find('\t');
      if (tab != std::string::npos) {
        Error(file.path, static_cast<int>(i) + 1, static_cast<int>(tab) + 1,
              "a tab; columns would not line up (use blanks)");
      }
    }
  }

  void CheckScreen(const CatalogueFile& screen) {
    if (!Reach(screen)) return;
    CheckTabs(screen);
    const std::vector<std::string_view> lines = ProgramLines(screen);
    // Lines past the last one shown are not measured; they get a single error below. The last line
    // of the file and the last that fits the screen may be short, because no shown line follows
    // that could move up into their row.
    for (std::size_t i = 0; i < lines.size() && i < kScreenFileLines; ++i) {
      const int number = static_cast<int>(i) + 1;
      if (lines[i].size() > kScreenLineWidth) {
        Error(screen.path, number, static_cast<int>(kScreenLineWidth) + 1,
              "line of " + std::to_string(lines[i].size()) + " characters; a screen row holds " +
                  std::to_string(kScreenLineWidth));
      } else if (screen.stored && lines[i].size() < kScreenLineWidth && i + 1 < lines.size() &&
                 i + 1 < kScreenFileLines) {
        // Packing pads screen lines; a stored one that is short pulls the next line up.
        Warning(screen.path, number, static_cast<int>(lines[i].size()) + 1,
                "line of " + std::to_string(lines[i].size()) +
                    " characters; the next line goes on in the same row");
      }
    }
    // Full lines fill one row each: the banner covers the opening screen's rows from its row on.
    const auto banner_row = static_cast<std::size_t>(catalogue::kBannerRow);
    // The file is compared by address, so the main screen is not held to the banner's rule. The
    // size test must come before the index: a file with fewer lines has no line at banner_row - 1.
    if (&screen == Find(catalogue::kOpeningScreenFile) && lines.size() >= banner_row &&
        VisibleLength(lines[banner_row - 1]) > 0) {
      Warning(screen.path, catalogue::kBannerRow, 1,
              "the opening screen's banner covers line " + std::to_string(banner_row));
    }
    if (lines.size() > kScreenFileLines) {
      Error(screen.path, static_cast<int>(kScreenFileLines) + 1, 1,
            "screen of " + std::to_string(lines.size()) + " lines; a screen shows " +
                std::to_string(kScreenFileLines));
    }
  }

  // The menu's items must fit the heap when the menu is opened.
  void CheckMenuCapacity(const CatalogueFile& menu, std::size_t line_count) {
    // The first line of a menu is not an item, so 10 lines make 9 items. A menu of one line still
    // counts as one item, which the lower limit of 2 brings about.
    const std::size_t items = std::max<std::size_t>(line_count, 2) - 1;
    if (items <= catalogue::kMenuItemsTheHeapHolds) return;
    // The item limit turned back into lines by adding the first line again; the error then points
    // at the first line too many.
    const std::size_t most_lines = catalogue::kMenuItemsTheHeapHolds + 1;
    Error(menu.path, static_cast<int>(most_lines) + 1, 1,
          "menu of " + Thousands(line_count) + " lines; the program's heap of " +
              Thousands(platform::kHeapSize) + " bytes holds the items of at most " +
              Thousands(most_lines) + " lines, and opening this menu would end the program");
  }

  // An item that names no file shows as a whole, cut to the menu's width.
  void CheckItemWidth(const CatalogueFile& menu, int number, std::string_view item) {
    const std::size_t visible = VisibleLength(item);
    if (visible > kMenuItemWidth) {
      Warning(menu.path, number, static_cast<int>(kMenuItemWidth) + 1,
              "item of " + std::to_string(visible) + " characters; only the first " +
                  std::to_string(kMenuItemWidth) + " are shown");
    }
  }

  // Follows the file that line `number` of `menu` names into `named`; reports names the program
  // would read otherwise. False when the line names no file.
  bool FollowName(const CatalogueFile& menu, int number, std::string_view item,
                  std::vector<const CatalogueFile*>& named) {
    // The lookup is handed over so that names can be tested against the catalogue while the item
    // is read. In the result, written is the name as it stands in the line, and name is what the
    // program takes from the fixed columns.
    const NamedFile file =
        ReadNamedFile(item, [this](std::string_view name) { return Find(name) != nullptr; });
    const int name_column = static_cast<int>(catalogue::kNameFirstColumn);
    switch (file.where) {
      case NamedFile::Where::kNowhere:
        return false;
      case NamedFile::Where::kMisplaced:
        Error(menu.path, number, file.column,
              "file name " + std::string(file.written) + " starts in column " +
                  std::to_string(file.column) + "; a file name must start in column " +
                  std::to_string(name_column));
        // The file is followed in spite of the error. Otherwise it and the files it names would go
        // unchecked and be reported as reached by no menu. Add passes over a null from Find.
        Add(named, Find(file.written));
        return true;
      case NamedFile::Where::kRunsOn:
        Error(menu.path, number, name_column,
              "file name " + std::string(file.written) + " runs past column " +
                  std::to_string(catalogue::kNameLastColumn) + "; the program reads the " +
                  std::to_string(kNameLength) + " characters " + std::string(file.name));
        // Here the written name is followed, not the cut one in file.name, which is what the
        // program would look for.
        Add(named, Find(file.written));
        return true;
      case NamedFile::Where::kInColumns:
        if (const CatalogueFile* found = Find(file.name)) {
          Add(named, found);
        } else {
          Error(menu.path, number, name_column,
                "names " + std::string(file.name) + ", which is missing");
        }
        // True even when the file is missing: the line does name one, and the caller must not add
        // that it names none.
        return true;
    }
    return true;
  }

  // Keeps the order in which the menus first name the files, which is the order they are checked
  // in. The lists are searched from the start each time.
  static void Add(std::vector<const CatalogueFile*>& list, const CatalogueFile* file) {
    if (file != nullptr && std::find(list.begin(), list.end(), file) == list.end()) {
      list.push_back(file);
    }
  }

  void CheckMainMenu(const CatalogueFile& menu, std::vector<const CatalogueFile*>& category_menus) {
    if (!Reach(menu)) return;
    CheckTabs(menu);
    const std::vector<std::string_view> lines = ProgramLines(menu);
    CheckMenuCapacity(menu, lines.size());
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const int number = static_cast<int>(i) + 1;
      const std::string_view item = lines[i];
      // The whole line must be equal, so one blank after the text already makes it no fixed item;
      // it then falls to the tests for near misses below.
      const bool fixed = item == catalogue::kIndexItem || item == catalogue::kNewOrderItem ||
                         item == catalogue::kReviewOrderItem || item == catalogue::kPrintOrderItem;
      if (fixed) continue;
      // The order of these tests matters. Exact forms go first so that they are not taken for near
      // misses, and near misses go before FollowName, which would treat a misspelled item as a
      // category line.
      if (item.starts_with(catalogue::kQuitPrefix)) {
        CheckItemWidth(menu, number, item);
      } else if (const std::optional<std::string_view> almost = AlmostFixedItem(item)) {
        Warning(menu.path, number, 1,
                Quoted(item) + " is not the item " + Quoted(*almost) +
                    ", which must stand exactly so on its line, with nothing after it");
      } else if (AlmostBegins(item, catalogue::kQuitPrefix)) {
        Warning(menu.path, number, 1,
                "a line that ends the program must begin with " + Quoted(catalogue::kQuitPrefix));
      } else if (!FollowName(menu, number, item, category_menus)) {
        Warning(menu.path, number, 1, "category line names no menu file in columns 27-38");
        CheckItemWidth(menu, number, item);
      }
    }
  }

  void CheckCategoryMenu(const CatalogueFile& menu, std::vector<const CatalogueFile*>& listings) {
    if (!Reach(menu)) return;
    CheckTabs(menu);
    const std::vector<std::string_view> lines = ProgramLines(menu);
    CheckMenuCapacity(menu, lines.size());
    bool has_return = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const int number = static_cast<int>(i) + 1;
      const std::string_view item = lines[i];
      if (item.starts_with(catalogue::kReturnPrefix)) {
        has_return = true;
        CheckItemWidth(menu, number, item);
      } else if (AlmostBegins(item, catalogue::kReturnPrefix)) {
        Warning(menu.path, number, 1,
                "a line that goes back to the main menu must begin with " +
                    Quoted(catalogue::kReturnPrefix));
      } else if (!FollowName(menu, number, item, listings)) {
        // Unlike in the main menu, a line that names no file is no finding in itself here; just
        // its width is checked.
        CheckItemWidth(menu, number, item);
      }
    }
    if (!has_return) {
      Warning(menu.path, 1, 1,
              "no line begins with " + Quoted(catalogue::kReturnPrefix) +
                  ", so only Esc leaves this menu");
    }
  }

  void CheckListing(const CatalogueFile& listing) {
    if (!Reach(listing)) return;
    CheckTabs(listing);
    const std::vector<std::string_view> lines = ProgramLines(listing);
    // Lines past the last slot are not measured, since they are not read; one warning below covers
    // them all.
    for (std::size_t i = 0; i < lines.size() && i < kListingSlots; ++i) {
      if (lines[i].size() > kListingLineCapacity) {
        Warning(listing.path, static_cast<int>(i) + 1, static_cast<int>(kListingLineCapacity) + 1,
                "line of " + std::to_string(lines[i].size()) + " characters; only the first " +
                    std::to_string(kListingLineCapacity) + " are shown");
      }
    }
    if (lines.size() > kListingSlots) {
      Warning(listing.path, static_cast<int>(kListingSlots) + 1, 1,
              "listing of " + std::to_string(lines.size()) + " lines; only the first " +
                  std::to_string(kListingSlots) + " are read");
    }
  }

  void NotReached(const CatalogueFile& file) {
    result_.not_reached.push_back(&file);
    std::string text = file.stored ? "no menu reaches this member" : "no menu reaches this file";
    // A menu line gives a name kNameLength characters, so a longer name can't be written in full
    // there.
    if (file.name.size() > kNameLength) {
      text += " (no menu can name it: its name is longer than 12 characters)";
    }
    if (!file.stored && !catalogue_.files_named) text += "; it is not packed";
    Warning(file.path, 0, 0, text);
  }

  // Puts together the closing summary from what was found: with a main menu, "followed ... to 6
  // category menus and 1 listing", then the fixed files after ", and "; without one, "checked" and
  // the fixed files; with neither, "followed nothing". File names are spelled as the catalogue
  // spells them.
  std::string Followed(std::size_t category_menus, std::size_t listings) const {
    std::string text;
    if (const CatalogueFile* main_menu = Find(catalogue::kMainMenuFile)) {
      text = "followed " + main_menu->name + " to " +
             Count(category_menus, "category menu", "category menus") + " and " +
             Count(listings, "listing", "listings");
    }
    std::string fixed;
    for (const std::string_view name : {catalogue::kOpeningScreenFile, catalogue::kMainScreenFile,
                                        catalogue::kIndexFile, catalogue::kLetterheadFile}) {
      if (const CatalogueFile* file = Find(name)) fixed += (fixed.empty() ? "" : ", ") + file->name;
    }
    if (fixed.empty()) return text.empty() ? "followed nothing" : text;
    return text.empty() ? "checked " + fixed : text + ", and " + fixed;
  }

  const Catalogue& catalogue_;
  std::map<std::string, const CatalogueFile*> by_name_;  // upper-cased name: first file of it
  // Holds addresses rather than names, so two files of the same name are told apart.
  std::set<const CatalogueFile*> reached_set_;
  CheckResult result_;
};

}  // namespace

// The Checker is gone when this returns, but the result still points to files of the catalogue, so
// the catalogue must outlive the result.
CheckResult CheckCatalogue(const Catalogue& catalogue) {
  return Checker(catalogue).Run();
}

}  // namespace pack
