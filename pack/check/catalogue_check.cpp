// The catalogue checker: follows the catalogue from its fixed files through the menus, checking
// each file in the role the program gives it.
#include "pack/check/catalogue_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "catalogue/format.h"
#include "catalogue/menu_line.h"
#include "pack/check/menu_items.h"
#include "pack/texts/member_text.h"
#include "pack/texts/screen_layout.h"
#include "platform/base/cp437.h"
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
    const CatalogueFile* main_menu = Find(catalogue::kMainMenuFile);
    // The index is read only where the main menu offers it.
    const bool index_offered = main_menu != nullptr && OffersIndex(*main_menu);
    for (const std::string_view name :
         {catalogue::kOpeningScreenFile, catalogue::kMainScreenFile, catalogue::kMainMenuFile,
          catalogue::kIndexFile, catalogue::kLetterheadFile}) {
      // A catalogue that could not be read at all has no file missing for that.
      if (Find(name) == nullptr && !catalogue_.unreadable &&
          (name != catalogue::kIndexFile || index_offered)) {
        Error(catalogue_.where, 0, 0, std::string(name) + " is missing");
      }
    }
    for (const std::string_view name :
         {catalogue::kOpeningScreenFile, catalogue::kMainScreenFile}) {
      if (const CatalogueFile* screen = Find(name)) CheckScreen(*screen);
    }
    std::vector<const CatalogueFile*> category_menus;
    std::vector<const CatalogueFile*> listings;
    if (main_menu != nullptr) CheckMainMenu(*main_menu, category_menus);
    for (const CatalogueFile* menu : category_menus) CheckCategoryMenu(*menu, listings);
    const CatalogueFile* index = index_offered ? Find(catalogue::kIndexFile) : nullptr;
    if (index != nullptr) CheckListing(*index);
    for (const CatalogueFile* listing : listings) {
      if (listing != index) CheckListing(*listing);
    }
    // The letterhead is printed as it stands.
    if (const CatalogueFile* letterhead = Find(catalogue::kLetterheadFile)) {
      CheckLetterhead(*letterhead);
    }
    for (const CatalogueFile& file : catalogue_.files) {
      if (!reached_set_.contains(&file) && !shadowed_.contains(&file)) NotReached(file);
    }
    ChoosePacked();
    result_.followed = Followed(category_menus.size(), listings.size(), index);
    return std::move(result_);
  }

 private:
  // True when an item of the main menu is "Index of programs".
  static bool OffersIndex(const CatalogueFile& main_menu) {
    return std::find(main_menu.lines.begin() + std::min<std::size_t>(1, main_menu.lines.size()),
                     main_menu.lines.end(), catalogue::kIndexItem) != main_menu.lines.end();
  }

  // What the program does to `name` when an item of `menu` names it, if that destroys something
  // it needs: every file an item names is extracted and deleted after it is shown.
  static std::optional<std::string> DestroyedByNaming(std::string_view name,
                                                      const CatalogueFile& menu) {
    const auto is = [name](std::string_view other) {
      return platform::SameIgnoringCase(name, other);
    };
    if (is(catalogue::kOrderFile)) {
      return "the order file: the program would show it and then delete it, and the order "
             "with it";
    }
    if (is(catalogue::kArchiveFile)) {
      return "the catalogue's archive: the program would delete it after showing it";
    }
    if (is(catalogue::kMainMenuFile)) {
      return "the main menu: the program would delete it after showing it, and the main menu "
             "would be gone";
    }
    if (is(menu.name)) {
      return "this menu itself: the program would delete it after showing it, and the menu "
             "would be gone";
    }
    return std::nullopt;
  }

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
    return true;
  }

  // A lone LF in a stored menu or screen is part of its line, where it moves the cursor.
  void CheckLoneLineFeeds(const CatalogueFile& file) {
    if (!file.stored) return;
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
    CheckLoneLineFeeds(screen);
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

  // The title shows on the menu's top row, one column wider than the items.
  void CheckTitle(const CatalogueFile& menu) {
    const std::size_t shown = kMenuItemWidth + 1;
    const std::size_t length = menu.lines.empty() ? 0 : VisibleLength(menu.lines[0]);
    if (length > shown) {
      Warning(menu.path, 1, static_cast<int>(shown) + 1,
              "title of " + std::to_string(length) + " characters; only the first " +
                  std::to_string(shown) + " are shown");
    }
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
        if (const std::optional<std::string> destroyed = DestroyedByNaming(file.name, menu)) {
          Error(menu.path, number, name_column,
                "names " + Cp437Text(file.name) + ", " + *destroyed);
        } else if (const CatalogueFile* found = Find(file.name)) {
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
    CheckLoneLineFeeds(menu);
    CheckTabs(menu);
    const std::vector<std::string_view> lines = ProgramLines(menu);
    CheckMenuCapacity(menu, lines.size());
    CheckTitle(menu);
    if (lines.size() < 2) {
      Error(menu.path, 1, 1,
            "the main menu has no items (line 1 is its title), so nothing can be picked and only "
            "Ctrl+C ends the program");
      return;
    }
    if (std::none_of(lines.begin() + 1, lines.end(), [](std::string_view item) {
          return item.starts_with(catalogue::kQuitPrefix);
        })) {
      Error(menu.path, 1, 1,
            "no line begins with " + Quoted(catalogue::kQuitPrefix) +
                ", so only Ctrl+C ends the program");
    }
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
    CheckLoneLineFeeds(menu);
    CheckTabs(menu);
    const std::vector<std::string_view> lines = ProgramLines(menu);
    CheckMenuCapacity(menu, lines.size());
    CheckTitle(menu);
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
        Warning(menu.path, number, 1,
                "item names no listing file in columns 27-38, so picking it does nothing");
        CheckItemWidth(menu, number, item);
      }
    }
    if (!has_return) {
      Warning(menu.path, 1, 1,
              "no line begins with " + Quoted(catalogue::kReturnPrefix) +
                  ", so only Esc leaves this menu");
    }
  }

  // Each control code but the tab (which has its own finding) once, where it first stands: the
  // screen shows its glyph, but what F3 puts on the order, and the letterhead, reach the printer
  // as they stand, where it is a control code.
  void CheckControlCodes(const CatalogueFile& file, const std::string& how) {
    std::set<char> seen;
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
      const std::string& line = file.lines[i];
      for (std::size_t j = 0; j < line.size(); ++j) {
        const auto code = static_cast<unsigned char>(line[j]);
        if ((code >= 32 && code != 127) || code == '\t' || !seen.insert(line[j]).second) continue;
        std::string what = "a control code";
        if (code == '\n') what = "a line feed";
        if (code == 12) what = "a form feed";
        if (code == 27) what = "an escape, the start of a printer command";
        std::string glyph;
        platform::AppendUtf8(glyph, platform::GlyphOf(code));
        Warning(file.path, static_cast<int>(i) + 1, static_cast<int>(j) + 1,
                "code " + std::to_string(code) + " shows as " + glyph + "; " + how +
                    ", where it is " + what);
      }
    }
  }

  void CheckLetterhead(const CatalogueFile& letterhead) {
    if (!Reach(letterhead)) return;
    CheckControlCodes(letterhead, "the order letter sends it to the printer as it stands");
    for (std::size_t i = 0; i < letterhead.lines.size(); ++i) {
      if (letterhead.lines[i].size() > kLineCapacity) {
        Warning(letterhead.path, static_cast<int>(i) + 1, static_cast<int>(kLineCapacity) + 1,
                "line of " + std::to_string(letterhead.lines[i].size()) +
                    " characters; the letter prints its first " + std::to_string(kLineCapacity));
      }
    }
  }

  // F3 puts columns 5-73 of the highlighted row on the order: a line padded to the listing's
  // text width (one more than its longest line), then, when that is narrower, the pointer and
  // the frame.
  void CheckOrderLines(const CatalogueFile& listing, const std::vector<std::string_view>& lines) {
    constexpr std::size_t kFillingLine = 68;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < lines.size() && i < kListingSlots; ++i) {
      if (std::min(lines[i].size(), kListingLineCapacity) >
          std::min(lines[longest].size(), kListingLineCapacity)) {
        longest = i;
      }
    }
    const std::size_t length = std::min(lines[longest].size(), kListingLineCapacity);
    if (length >= kFillingLine) return;
    Warning(listing.path, static_cast<int>(longest) + 1, static_cast<int>(length) + 1,
            "the longest line has " + Count(length, "character", "characters") +
                ", so F3 puts the pointer (code 27, an escape to a printer) and the "
                "frame on the order after each line; lines of " +
                std::to_string(kFillingLine) + " characters or more fill an order line");
  }

  void CheckListing(const CatalogueFile& listing) {
    if (!Reach(listing)) return;
    CheckTabs(listing);
    CheckControlCodes(listing, "F3 puts it on the order, and the letter sends it to the printer");
    const std::vector<std::string_view> lines = ProgramLines(listing);
    if (listing.lines.empty()) {
      Warning(listing.path, 0, 0, "an empty listing; the program shows one empty line");
    } else {
      CheckOrderLines(listing, lines);
    }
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

  std::string Followed(std::size_t category_menus, std::size_t listings,
                       const CatalogueFile* index) const {
    std::string text;
    if (const CatalogueFile* main_menu = Find(catalogue::kMainMenuFile)) {
      text = "followed " + Shown(*main_menu) + " to " +
             Count(category_menus, "category menu", "category menus") + " and " +
             Count(listings, "listing", "listings");
    }
    std::string fixed;
    for (const std::string_view name : {catalogue::kOpeningScreenFile, catalogue::kMainScreenFile,
                                        catalogue::kIndexFile, catalogue::kLetterheadFile}) {
      const CatalogueFile* file = Find(name);
      if (file != nullptr && (name != catalogue::kIndexFile || file == index))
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
