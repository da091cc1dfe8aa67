// The catalogue checker. Texts are split into lines as the program reads them (text_lines.h).
#include "catalogue_check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "catalogue/format.h"
#include "platform/base/text.h"
#include "platform/files/text_lines.h"

namespace pack {
namespace {

using catalogue::kListingLineCapacity;
using catalogue::kListingSlots;
using catalogue::kMenuItemWidth;
using catalogue::kNameLength;
using catalogue::kScreenFileLines;

const std::string_view kRequiredFiles[] = {catalogue::kOpeningScreenFile,
                                           catalogue::kMainScreenFile, catalogue::kMainMenuFile,
                                           catalogue::kIndexFile, catalogue::kLetterheadFile};
const std::string_view kScreenFiles[] = {catalogue::kOpeningScreenFile, catalogue::kMainScreenFile};
const std::string_view kFixedMainItems[] = {catalogue::kIndexItem, catalogue::kNewOrderItem,
                                            catalogue::kReviewOrderItem,
                                            catalogue::kPrintOrderItem};

struct Line {
  std::string_view text;
  int lone_line_feeds = 0;
};

std::vector<Line> SplitLines(std::string_view bytes) {
  std::vector<Line> lines;
  for (const std::string_view text : platform::SplitTextLines(bytes)) {
    lines.push_back({text, static_cast<int>(std::count(text.begin(), text.end(), '\n'))});
  }
  return lines;
}

bool Is83Character(unsigned char c) {
  if (c >= 128 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
    return true;
  }
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool Is83Name(std::string_view name) {
  const std::size_t point = name.find('.');
  const std::string_view base = name.substr(0, point);
  const std::string_view extension =
      point == std::string_view::npos ? std::string_view() : name.substr(point + 1);
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  if (point != std::string_view::npos && extension.empty()) return false;
  for (std::string_view part : {base, extension}) {
    for (char c : part) {
      if (!Is83Character(static_cast<unsigned char>(c))) return false;
    }
  }
  return true;
}

// The file a menu line names in columns 27-38, without the blanks after it; nothing when those
// columns are empty or begin with a blank.
std::optional<std::string_view> NamedFile(std::string_view line) {
  const std::string_view name = catalogue::NameColumns(line);
  if (!catalogue::NamesAFile(name)) return std::nullopt;
  return name.substr(0, name.find_last_not_of(' ') + 1);
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

class Checker {
 public:
  Checker(const std::vector<CatalogueFile>& files, const std::string& source) : source_(source) {
    for (const CatalogueFile& file : files) {
      by_name_.try_emplace(platform::UpperCase(file.name), &file);
      CheckName(file.name);
    }
  }

  std::vector<Diagnostic> Run() {
    for (const std::string_view name : kRequiredFiles) {
      if (Find(name) == nullptr) Error(source_, 0, std::string(name) + " is missing");
    }
    for (const std::string_view name : kScreenFiles) CheckScreen(name);
    std::vector<const CatalogueFile*> category_menus;
    std::vector<const CatalogueFile*> listings;
    Add(listings, Find(catalogue::kIndexFile));
    if (const CatalogueFile* main_menu = Find(catalogue::kMainMenuFile)) {
      CheckMainMenu(*main_menu, category_menus);
    }
    for (const CatalogueFile* menu : category_menus) CheckCategoryMenu(*menu, listings);
    for (const CatalogueFile* listing : listings) CheckListing(*listing);
    // The letterhead is printed as it stands: only its line ends are checked.
    if (const CatalogueFile* letterhead = Find(catalogue::kLetterheadFile)) Lines(*letterhead);
    return std::move(diagnostics_);
  }

 private:
  const CatalogueFile* Find(std::string_view name) const {
    const auto found = by_name_.find(platform::UpperCase(name));
    return found == by_name_.end() ? nullptr : found->second;
  }

  void Error(const std::string& file, int line, std::string text) {
    diagnostics_.push_back({file, line, true, std::move(text)});
  }
  void Warning(const std::string& file, int line, std::string text) {
    diagnostics_.push_back({file, line, false, std::move(text)});
  }

  void CheckName(const std::string& name) {
    if (name.size() > kNameLength) {
      Error(name, 0, "name longer than 12 characters");
    } else if (!Is83Name(name)) {
      Error(name, 0, "not an 8.3 file name");
    }
  }

  static void Add(std::vector<const CatalogueFile*>& list, const CatalogueFile* file) {
    if (file == nullptr) return;
    for (const CatalogueFile* listed : list) {
      if (listed == file) return;
    }
    list.push_back(file);
  }

  // The file's lines; the first time a file is read, a warning about lone LFs in it.
  std::vector<Line> Lines(const CatalogueFile& file) {
    std::vector<Line> lines = SplitLines(file.bytes);
    if (!read_.insert(&file).second) return lines;
    int count = 0;
    int first = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].lone_line_feeds > 0 && first == 0) first = static_cast<int>(i) + 1;
      count += lines[i].lone_line_feeds;
    }
    if (count > 0) {
      Warning(file.name, first,
              "a lone LF does not end a line (" + std::to_string(count) +
                  " in this file); end lines with CR LF");
    }
    return lines;
  }

  void CheckScreen(std::string_view name) {
    const CatalogueFile* screen = Find(name);
    if (screen == nullptr) return;
    const std::vector<Line> lines = Lines(*screen);
    if (lines.size() > kScreenFileLines) {
      Warning(screen->name, static_cast<int>(kScreenFileLines) + 1,
              "screen of " + std::to_string(lines.size()) + " lines; only the first 24 are shown");
    }
  }

  // A menu item that names no file shows as a whole, cut to the menu's width.
  void CheckItemWidth(const CatalogueFile& menu, int number, std::string_view item) {
    const std::string_view visible = WithoutTrailingBlanks(item);
    if (visible.size() > kMenuItemWidth) {
      Warning(
          menu.name, number,
          "item of " + std::to_string(visible.size()) + " characters; only the first 26 are shown");
    }
  }

  // Records the file that line `number` of `menu` names, or an error when it is missing.
  void FollowName(const CatalogueFile& menu, int number, std::string_view name,
                  std::vector<const CatalogueFile*>& named) {
    const CatalogueFile* file = Find(name);
    if (file == nullptr) {
      Error(menu.name, number, "names " + std::string(name) + ", which is missing");
    } else {
      Add(named, file);
    }
  }

  void CheckMainMenu(const CatalogueFile& menu, std::vector<const CatalogueFile*>& category_menus) {
    const std::vector<Line> lines = Lines(menu);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const int number = static_cast<int>(i) + 1;
      const std::string_view item = lines[i].text;
      bool fixed = item.starts_with(catalogue::kQuitPrefix);
      for (const std::string_view fixed_item : kFixedMainItems) fixed = fixed || item == fixed_item;
      const std::optional<std::string_view> name = fixed ? std::nullopt : NamedFile(item);
      if (name) {
        FollowName(menu, number, *name, category_menus);
        continue;
      }
      if (!fixed) Warning(menu.name, number, "category line names no menu file in columns 27-38");
      CheckItemWidth(menu, number, item);
    }
  }

  void CheckCategoryMenu(const CatalogueFile& menu, std::vector<const CatalogueFile*>& listings) {
    const std::vector<Line> lines = Lines(menu);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const int number = static_cast<int>(i) + 1;
      const std::string_view item = lines[i].text;
      const std::optional<std::string_view> name =
          item.starts_with(catalogue::kReturnPrefix) ? std::nullopt : NamedFile(item);
      if (name) {
        FollowName(menu, number, *name, listings);
      } else {
        CheckItemWidth(menu, number, item);
      }
    }
  }

  void CheckListing(const CatalogueFile& listing) {
    const std::vector<Line> lines = Lines(listing);
    for (std::size_t i = 0; i < lines.size() && i < kListingSlots; ++i) {
      if (lines[i].text.size() > kListingLineCapacity) {
        Warning(listing.name, static_cast<int>(i) + 1,
                "line of " + std::to_string(lines[i].text.size()) +
                    " characters; only the first 73 are shown");
      }
    }
    if (lines.size() > kListingSlots) {
      Warning(listing.name, static_cast<int>(kListingSlots) + 1,
              "listing of " + std::to_string(lines.size()) + " lines; only the first 885 are read");
    }
  }

  std::string source_;
  std::map<std::string, const CatalogueFile*> by_name_;  // upper-cased name: first file of it
  std::set<const CatalogueFile*> read_;
  std::vector<Diagnostic> diagnostics_;
};

}  // namespace

std::vector<Diagnostic> CheckCatalogue(const std::vector<CatalogueFile>& files,
                                       const std::string& source) {
  return Checker(files, source).Run();
}

}  // namespace pack
