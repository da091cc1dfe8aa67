// Menu lines as the program reads them.
#include "pack/check/menu_items.h"

#include "catalogue/format.h"
#include "platform/base/text.h"

namespace pack::check {
namespace {

using catalogue::kNameFirstColumn;
using catalogue::kNameLastColumn;

// Blanks and tabs part the words of a line: a name after a tab starts where it is written.
constexpr std::string_view kSpace = " \t";

// Tabs are left in place, so an item with a tab before it is not seen as almost an item. The
// result is a view into `text` and lives only as long as the text does.
std::string_view TrimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // A line of blanks only must stop here, since substr throws when it starts at npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The word (a run without blanks or tabs) that starts at `start` (counted from 0).
std::string_view WordAt(std::string_view line, std::size_t start) {
  // When no blank follows, npos - start is still more than what remains, and substr cuts it to the
  // end of the line. `start` must not be past the end.
  return line.substr(start, line.find_first_of(kSpace, start) - start);
}

bool IsSpace(char c) {
  return kSpace.find(c) != std::string_view::npos;
}

// Takes an unsigned char because a plain char may be signed, and a byte of 128 or more would then
// be negative and fail the first test.
bool Is83Character(unsigned char c) {
  if (c >= 128 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
    return true;
  }
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

NamedFile ReadNamedFile(std::string_view line,
                        const std::function<bool(std::string_view)>& is_file) {
  NamedFile named;
  const std::size_t first = kNameFirstColumn - 1;  // counted from 0
  const std::string_view columns = catalogue::NameColumns(line);
  if (catalogue::NamesAFile(columns)) {
    named.name = columns.substr(0, columns.find_last_not_of(' ') + 1);
    named.where = NamedFile::Where::kInColumns;
    // A word that begins before column 27 and runs into it.
    if (!IsSpace(line[first - 1])) {
      std::size_t start = line.find_last_of(kSpace, first - 1);
      start = start == std::string_view::npos ? 0 : start + 1;
      // A word that starts early is reported only when it is a file as a whole. Otherwise it is
      // taken as item text that touches the name, and the name in the columns stands.
      if (is_file(WordAt(line, start))) {
        named.where = NamedFile::Where::kMisplaced;
        named.written = WordAt(line, start);
        named.column = static_cast<int>(start) + 1;
      }
      return named;
    }
    // The size test comes first so that columns 38 and 39 both exist. The name runs on only when
    // neither is a blank: a name ending exactly in column 38 with a blank after it is whole.
    if (line.size() > kNameLastColumn && !IsSpace(line[kNameLastColumn - 1]) &&
        !IsSpace(line[kNameLastColumn])) {
      named.where = NamedFile::Where::kRunsOn;
      named.written = WordAt(line, first);
      named.column = static_cast<int>(kNameFirstColumn);
    }
    return named;
  }
  // No name in columns 27-38: a file of the catalogue written anywhere else on the line.
  for (std::size_t start = line.find_first_not_of(kSpace); start != std::string_view::npos;
       start = line.find_first_not_of(kSpace, start + WordAt(line, start).size())) {
    if (is_file(WordAt(line, start))) {
      named.where = NamedFile::Where::kMisplaced;
      named.written = WordAt(line, start);
      named.column = static_cast<int>(start) + 1;
      break;
    }
  }
  return named;
}

std::optional<std::string_view> AlmostFixedItem(std::string_view line) {
  for (const std::string_view item : {catalogue::kIndexItem, catalogue::kNewOrderItem,
                                      catalogue::kReviewOrderItem, catalogue::kPrintOrderItem}) {
    if (line != item && platform::SameIgnoringCase(TrimBlanks(line), item)) return item;
  }
  return std::nullopt;
}

bool AlmostBegins(std::string_view line, std::string_view prefix) {
  const std::string_view trimmed = TrimBlanks(line);
  // The exact test uses the untrimmed line, so a leading blank alone is enough to make a line
  // almost begin with the prefix.
  return !line.starts_with(prefix) &&
         platform::SameIgnoringCase(platform::Head(trimmed, prefix.size()), prefix);
}

std::size_t VisibleLength(std::string_view line) {
  const std::size_t last = line.find_last_not_of(' ');
  // Leading blanks count, as they take up room on the screen: two blanks, AB and two more blanks
  // give 4.
  return last == std::string_view::npos ? 0 : last + 1;
}

bool Is83Name(std::string_view name) {
  // Splits at the first point. A second one lands in the extension and is refused as a character:
  // A.B.C gives the extension B.C, which is short enough but contains a point.
  const std::size_t point = name.find('.');
  const std::string_view base = name.substr(0, point);
  const std::string_view extension =
      point == std::string_view::npos ? std::string_view() : name.substr(point + 1);
  if (base.empty() || base.size() > 8 || extension.size() > 3) return false;
  // Without this a name ending in a point, such as NAME., would pass as one without an extension.
  if (point != std::string_view::npos && extension.empty()) return false;
  for (std::string_view part : {base, extension}) {
    for (char c : part) {
      if (!Is83Character(static_cast<unsigned char>(c))) return false;
    }
  }
  return true;
}

}  // namespace pack::check
