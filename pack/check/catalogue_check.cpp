// The catalogue checker: follows the catalogue from its fixed files through the menus, checking
// each file in the role the program gives it.
#include "pack/check/catalogue_check.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "catalogue/format.h"
#include "catalogue/menu_line.h"
#include "pack/check/menu_items.h"
#include "pack/texts/member_text.h"
#include "pack/texts/screen_layout.h"
#include "platform/base/heap.h"
#include "platform/base/text.h"

namespace pack::check {
namespace {

using catalogue::kLineCapacity;
using catalogue::kListingLineCapacity;
using catalogue::kListingSlots;
using catalogue::kMenuItemWidth;
using catalogue::kNameLength;
using catalogue::kScreenFileLines;
using catalogue::kScreenLineWidth;
using platform::Thousands;
using texts::Catalogue;
using texts::CatalogueFile;
using texts::Cp437Text;
using texts::LayOutScreen;
using texts::ScreenLayout;

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// "6 category menus", "1 listing".
std::string Count(std::size_t count, const std::string& noun, const std::string& nouns) {
  return std::to_string(count) + " " + (count == 1 ? noun : nouns);
}

class Checker {
 public:
  // The program finds a file by its name in any letter case, taking the first it meets: of
  // two names that differ only in letter case, the first in archive order (for a folder, in the
  // byte order in which it is packed) is the one the check follows.
  explicit Checker(const Catalogue& catalogue) : catalogue_(catalogue) {
    for (const CatalogueFile& file : catalogue.files) {
      const auto [first, added] = by_name_.try_emplace(platform::UpperCase(file.name), &file);
      if (!added) shadowed_.emplace(&file, first->second);
    }
  }

  CheckResult Run() {
    for (const CatalogueFile& file : catalogue_.files) {
      if (const auto shadowed = shadowed_.find(&file); shadowed != shadowed_.end()) {
        const std::string other = Shown(*shadowed->second);
        const std::string same = "the same name as " + other + " in other letter case";
        Error(file.path, 0, 0,
              same + "; the program matches names without regard to case, so only " + other +
                  " can be read");
        result_.left_out.push_back({&file, same});
      }
    }
    for (const std::string_view name :
         {catalogue::kOpeningScreenFile, catalogue::kMainScreenFile, catalogue::kMainMenuFile,
          catalogue::kIndexFile, catalogue::kLetterheadFile}) {
      // A catalogue that could not be read at all has no file missing for that.
      if (Find(name) == nullptr && !catalogue_.unreadable) {
        Error(catalogue_.where, 0, 0, std::string(name) + " is missing");
      }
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
    for (const CatalogueFile* menu : category_menus) CheckCategoryMenu(*menu, listings);
    const CatalogueFile* index = Find(catalogue::kIndexFile);
    if (index != nullptr) CheckListing(*index);
    for (const CatalogueFile* listing : listings) {
      if (listing != index) CheckListing(*listing);
    }
    // The letterhead is printed as it stands.
    if (const CatalogueFile* letterhead = Find(catalogue::kLetterheadFile)) Reach(*letterhead);
    for (const CatalogueFile& file : catalogue_.files) {
      if (!reached_set_.contains(&file) && !shadowed_.contains(&file)) NotReached(file);
    }
    ChoosePacked();
    result_.followed = Followed(category_menus.size(), listings.size());
    return std::move(result_);
  }

 private:
  const CatalogueFile* Find(std::string_view name) const {
    const auto found = by_name_.find(platform::UpperCase(name));
    return found == by_name_.end() ? nullptr : found->second;
  }

  // A file's name as findings give it: a member's in code page 437, a source file's as it stands.
  static std::string Shown(const CatalogueFile& file) {
    return file.stored ? Cp437Text(file.name) : file.name;
  }

  // The files packing stores, and the ones it would store but cannot.
  void ChoosePacked() {
    std::vector<const CatalogueFile*> candidates = result_.reached;
    if (catalogue_.files_named) {
      for (const CatalogueFile* file : result_.not_reached) candidates.push_back(file);
    }
    for (const CatalogueFile* file : candidates) {
      if (file->unreadable.empty()) {
        result_.packed.push_back(file);
      } else {
        result_.left_out.push_back({file, file->unreadable});
      }
    }
  }

  void Error(const std::string& path, int line, int column, std::string text) {
    result_.findings.push_back({path, line, column, true, std::move(text)});
  }
  void Warning(const std::string& path, int line, int column, std::string text) {
    result_.findings.push_back({path, line, column, false, std::move(text)});
  }

  // The file's lines as the program reads them from its member: a member without characters
  // reads as one empty line.
  static std::vector<std::string_view> ProgramLines(const CatalogueFile& file) {
    if (file.lines.empty()) return {std::string_view()};
    return {file.lines.begin(), file.lines.end()};
  }

  // Marks the file reached; the first time, reports what reading it found and checks what every
  // reached file must satisfy. False when it was reached before or its text could not be taken.
  bool Reach(const CatalogueFile& file) {
    if (!reached_set_.insert(&file).second) return false;
    result_.reached.push_back(&file);
    if (!Is83Name(file.name)) Error(file.path, 0, 0, "not an 8.3 file name");
    result_.findings.insert(result_.findings.end(), file.findings.begin(), file.findings.end());
    if (!file.unreadable.empty()) {
      Error(file.path, 0, 0, file.unreadable);
      return false;
    }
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
      const std::size_t tab = file.lines[i].find('\t');
      if (tab != std::string::npos) {
        Warning(file.path, static_cast<int>(i) + 1, static_cast<int>(tab) + 1,
                "a tab; it shows as one character, so the columns after it do not line up (use "
                "blanks)");
      }
    }
  }

  // The screen is checked as the program shows it from its member: a source's lines padded as
  // packing pads them, a stored member's as they stand.
  void CheckScreen(const CatalogueFile& screen) {
    if (!Reach(screen)) return;
    CheckTabs(screen);
    const std::vector<std::string_view> lines = ProgramLines(screen);
    std::vector<std::string> padded;
    std::vector<std::string_view> stored = lines;
    if (!screen.stored) {
      for (const std::string_view line : lines) {
        padded.emplace_back(line);
        if (line.size() < kScreenLineWidth) padded.back().resize(kScreenLineWidth, ' ');
      }
      stored.assign(padded.begin(), padded.end());
    }
    const ScreenLayout layout = LayOutScreen(stored);
    for (std::size_t i = 0; i < layout.lines.size(); ++i)
      CheckScreenLine(screen, layout, i, lines[i]);
    if (layout.scrolled > 0) {
      const auto first =
          std::find_if(layout.lines.begin(), layout.lines.end(),
                       [](const auto& line) { return line.end.row > ScreenLayout::kRows; });
      Warning(screen.path, static_cast<int>(first - layout.lines.begin()) + 1, 1,
              "the screen's text goes on past its last row, so the screen scrolls up by " +
                  Count(static_cast<std::size_t>(layout.scrolled), "row", "rows"));
    }
    if (&screen == Find(catalogue::kOpeningScreenFile)) CheckBanner(screen, layout);
    if (lines.size() > kScreenFileLines) {
      Warning(screen.path, static_cast<int>(kScreenFileLines) + 1, 1,
              "screen of " + std::to_string(lines.size()) + " lines; the program shows the first " +
                  std::to_string(kScreenFileLines));
    }
  }

  // A line that does not fill its row alone: too long for the screen or a row, or short in a
  // stored member, where the next line goes on in the same row. A line that begins inside a row
  // does so because of the line before it, which has the finding.
  void CheckScreenLine(const CatalogueFile& screen, const ScreenLayout& layout, std::size_t i,
                       std::string_view line) {
    const int number = static_cast<int>(i) + 1;
    const ScreenLayout::ShownLine& shown = layout.lines[i];
    const std::string length = "line of " + std::to_string(line.size()) + " characters; ";
    if (line.size() > kLineCapacity) {
      Warning(screen.path, number, static_cast<int>(kLineCapacity) + 1,
              length + "the program shows its first " + std::to_string(kLineCapacity));
    }
    if (shown.start.column != 1) return;
    if (line.size() > kScreenLineWidth) {
      Warning(screen.path, number, static_cast<int>(kScreenLineWidth) + 1,
              length + "a screen row holds " + std::to_string(kScreenLineWidth) +
                  ", so the rest goes on in the next row");
    } else if (shown.end.column != 1 && i + 1 < layout.lines.size()) {
      Warning(screen.path, number, static_cast<int>(line.size()) + 1,
              length + "the next line goes on in the same row");
    }
  }

  // The banner's two rows cover the opening screen's last two rows.
  void CheckBanner(const CatalogueFile& screen, const ScreenLayout& layout) {
    for (int row = catalogue::kBannerRow; row <= ScreenLayout::kRows; ++row) {
      for (std::size_t column = 0; column < kScreenLineWidth; ++column) {
        const ScreenLayout::Owner owner = layout.owners[row - 1][column];
        const char code = layout.rows[row - 1][column];
        if (owner.line < 0 || code == ' ' || code == '\0') continue;
        Warning(screen.path, owner.line + 1, owner.column,
                "the opening screen's banner covers line " + std::to_string(owner.line + 1));
        return;
      }
    }
  }

  // The menu's items must fit the heap when the menu is opened.
  void CheckMenuCapacity(const CatalogueFile& menu, std::size_t line_count) {
    const std::size_t items = std::max<std::size_t>(line_count, 2) - 1;
    if (items <= catalogue::kMenuItemsTheHeapHolds) return;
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
    const NamedFile file =
        ReadNamedFile(item, [this](std::string_view name) { return Find(name) != nullptr; });
    const int name_column = static_cast<int>(catalogue::kNameFirstColumn);
    switch (file.where) {
      case NamedFile::Where::kNowhere:
        return false;
      case NamedFile::Where::kMisplaced:
        Error(menu.path, number, file.column,
              "file name " + Cp437Text(file.written) + " starts in column " +
                  std::to_string(file.column) + "; a file name must start in column " +
                  std::to_string(name_column));
        Add(named, Find(file.written));
        return true;
      case NamedFile::Where::kRunsOn:
        Error(menu.path, number, name_column,
              "file name " + Cp437Text(file.written) + " runs past column " +
                  std::to_string(catalogue::kNameLastColumn) + "; the program reads the " +
                  std::to_string(kNameLength) + " characters " + Cp437Text(file.name));
        Add(named, Find(file.written));
        return true;
      case NamedFile::Where::kInColumns:
        if (const CatalogueFile* found = Find(file.name)) {
          Add(named, found);
        } else {
          Error(menu.path, number, name_column,
                "names " + Cp437Text(file.name) + ", which is missing");
        }
        return true;
    }
    return true;
  }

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
      const bool fixed = item == catalogue::kIndexItem || item == catalogue::kNewOrderItem ||
                         item == catalogue::kReviewOrderItem || item == catalogue::kPrintOrderItem;
      if (fixed) continue;
      if (item.starts_with(catalogue::kQuitPrefix)) {
        CheckItemWidth(menu, number, item);
      } else if (const std::optional<std::string_view> almost = AlmostFixedItem(item)) {
        Warning(menu.path, number, 1,
                Quoted(Cp437Text(item)) + " is not the item " + Quoted(*almost) +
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
    // A file named to be packed, or a member of an archive, that cannot be read is an error
    // wherever it stands; a folder is never a file of the catalogue.
    if (!file.unreadable.empty() && (file.stored || catalogue_.files_named)) {
      result_.not_reached.push_back(&file);
      Error(file.path, 0, 0, file.unreadable);
      return;
    }
    if (file.folder) {
      Warning(file.path, 0, 0, "a folder; nothing in it is packed");
      return;
    }
    result_.not_reached.push_back(&file);
    std::string text = file.stored ? "no menu reaches this member" : "no menu reaches this file";
    if (file.name.size() > kNameLength) {
      text += " (no menu can name it: its name is longer than 12 characters)";
    }
    if (!file.stored && !catalogue_.files_named) text += "; it is not packed";
    Warning(file.path, 0, 0, text);
  }

  std::string Followed(std::size_t category_menus, std::size_t listings) const {
    std::string text;
    if (const CatalogueFile* main_menu = Find(catalogue::kMainMenuFile)) {
      text = "followed " + Shown(*main_menu) + " to " +
             Count(category_menus, "category menu", "category menus") + " and " +
             Count(listings, "listing", "listings");
    }
    std::string fixed;
    for (const std::string_view name : {catalogue::kOpeningScreenFile, catalogue::kMainScreenFile,
                                        catalogue::kIndexFile, catalogue::kLetterheadFile}) {
      if (const CatalogueFile* file = Find(name))
        fixed += (fixed.empty() ? "" : ", ") + Shown(*file);
    }
    if (fixed.empty()) return text.empty() ? "followed nothing" : text;
    return text.empty() ? "checked " + fixed : text + ", and " + fixed;
  }

  const Catalogue& catalogue_;
  std::map<std::string, const CatalogueFile*> by_name_;  // upper-cased name: first file of it
  // Each file whose name another file before it has in other letter case, and that file.
  std::map<const CatalogueFile*, const CatalogueFile*> shadowed_;
  std::set<const CatalogueFile*> reached_set_;
  CheckResult result_;
};

}  // namespace

CheckResult CheckCatalogue(const Catalogue& catalogue) {
  return Checker(catalogue).Run();
}

}  // namespace pack::check
