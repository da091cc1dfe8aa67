// Texts about a search.
#include "search/search_texts.h"

#include "platform/base/text.h"

namespace search {

namespace {

// Only a count of exactly 1 takes the singular, so 0 gives "0 lines found".
std::string Counted(std::size_t count, const std::string& one, const std::string& many) {
  return platform::Thousands(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string UnreadableText(const FoundLines& found) {
  std::string what;
  if (found.unreadable_listings > 0) {
    what = Counted(static_cast<std::size_t>(found.unreadable_listings), "listing", "listings");
  }
  if (found.unreadable_menus > 0) {
    if (!what.empty()) what += " and ";
    what += Counted(static_cast<std::size_t>(found.unreadable_menus), "menu", "menus");
  }
  if (!what.empty()) what += " could not be read";
  // The archive's state follows the counts: two unreadable listings in a damaged archive give "2
  // listings could not be read, the archive is damaged".
  if (found.archive == ArchiveState::kWhole) return what;
  if (!what.empty()) what += ", ";
  return what + (found.archive == ArchiveState::kDamaged ? "the archive is damaged"
                                                         : "the archive could not be read");
}

std::string FoundTitle(const FoundLines& found) {
  std::string counts = ": " + Counted(found.total, "line found", "lines found");
  if (found.total > kMaxFoundLines)
    counts += ", the first " + platform::Thousands(kMaxFoundLines) + " shown";
  const std::string unreadable = UnreadableText(found);
  if (!unreadable.empty()) counts += ", " + unreadable;
  counts += " ";
  // A blank and the quotes around the text, then as much of the text as the title can hold.
  const std::size_t room = kTitleWidth - std::min(kTitleWidth, counts.size() + 3);
  // With ": 3 lines found " (16 characters) the room is 76 - 19 = 57, so a text of 60 keeps 54 and
  // gains "...". The min above stops the unsigned subtraction from wrapping when the counts alone
  // fill the title.
  std::string text = found.text;
  if (text.size() > room) text = text.substr(0, room >= 3 ? room - 3 : 0) + "...";
  // The last cut matters when the room is under 3, as "..." is added even then.
  return (" \"" + text + "\"" + counts).substr(0, kTitleWidth);
}

}  // namespace search
