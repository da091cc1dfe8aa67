// The found lines on the listing browser's screen.
#include "search/found_lines.h"

#include <algorithm>
#include <string_view>

#include "browser/listing_browser.h"
#include "browser/listing_row.h"
#include "browser/pick_list.h"
#include "catalogue/format.h"
#include "orders/order_hook.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"
#include "search/search_prompt.h"
#include "search/search_texts.h"

namespace search {

namespace {

static_assert(kMaxFoundLines <= browser::kMaxPickItems);

constexpr int kTitleColumn = 3;
// The hint box's rows: the highlighted line's listing (written at each wait), then the keys.
constexpr std::string_view kHints[] = {
    "",
    " Enter opens its listing at this line, Esc goes back, / finds another text.",
    " F3 puts the highlighted line on the order form, F1 shows the help screen.",
};
// The widest text column the box can have: the one of a listing of 73-character lines.
constexpr int kWidestText = browser::TextWidthFor(catalogue::kListingLineCapacity);

// The lines on show, for the pick list's hooks.
const FoundLines* shown = nullptr;

const SearchedListing& ListingOf(const FoundLines& found, int index) {
  return found.listings[found.lines[static_cast<std::size_t>(index - 1)].listing];
}

// The program's key hook acts on the found lines as on a listing (F1 shows the help screen), but
// for the two keys that mean something else here: F3, which FoundLineKey gives the line as its own
// listing shows it, not as the found lines do, and "/", which ends the found lines to find
// another text.
void FoundLinesKeyHook(platform::KeyCode& key) {
  if (key == platform::kKeyF3 || key == kSearchKey) return;
  if (const platform::KeyHook program = platform::StartupKeyHook()) program(key);
}

void FoundLineKey(platform::KeyCode& key, std::int16_t current) {
  if (key != platform::kKeyF3) return;
  const std::string_view line = shown->LineText(static_cast<std::size_t>(current - 1));
  orders::CaptureRow(browser::HighlightedListingRow(line, ListingOf(*shown, current).longest));
}

void DrawTitleAndHint(std::int16_t current) {
  const browser::PickListSettingsRecord& settings = browser::PickListSettings;
  platform::WriteAt(kTitleColumn, browser::kListingTopFrame, settings.FrameFg, settings.FrameBg,
                    FoundTitle(*shown));
  platform::WriteAt(browser::kHintColumn, browser::kHintRow, settings.NormalFg, settings.BodyBg,
                    platform::LeftJustify(ListingHint(*shown, current), browser::kHintWidth, ' '));
}

// The listing browser's look, with a text column wide enough for the longest line and the title.
void ApplyFoundLinesSettings(const FoundLines& found) {
  browser::ApplyBrowserSettings();
  browser::PickListSettingsRecord& settings = browser::PickListSettings;
  std::size_t longest = 0;
  for (std::size_t i = 0; i < found.lines.size(); ++i) {
    longest = std::max(longest, found.LineText(i).size());
  }
  // The title runs from column 3 and ends before the box's right frame, which stands in
  // ListingRow(0).RightFrame() for a box without a text column and one further on for each column.
  const int title_end = kTitleColumn + static_cast<int>(FoundTitle(found).size()) - 1;
  const int for_title = std::max(0, title_end + 1 - browser::ListingRow(0).RightFrame());
  const int for_lines = browser::TextWidthFor(static_cast<int>(longest));
  settings.TextWidth =
      static_cast<std::uint8_t>(std::min(kWidestText, std::max(for_lines, for_title)));
  settings.SelectKeys.set(kSearchKey);
  // A click opens the line under the pointer, not the highlighted one.
  settings.ClickPicksItem = true;
  settings.PickKeyHook = FoundLineKey;
  settings.PickWaitHook = DrawTitleAndHint;
}

}  // namespace

std::string ListingHint(const FoundLines& found, int index) {
  const SearchedListing& listing = ListingOf(found, index);
  const int line = found.lines[static_cast<std::size_t>(index - 1)].line;
  std::string hint = " " + listing.place.name + " line " + std::to_string(line) + " of " +
                     std::to_string(listing.line_count) + ": " + listing.place.category;
  if (!listing.place.item.empty()) hint += ", " + listing.place.item;
  return hint;
}

FoundChoice ShowFoundLines(const FoundLines& found, int start) {
  const browser::PickListSettingsRecord saved = browser::PickListSettings;
  shown = &found;
  ApplyFoundLinesSettings(found);
  platform::SetKeyHook(FoundLinesKeyHook);
  platform::ClearScreen();
  browser::DrawBrowseScreen(kHints);
  browser::PickList(found.slots.data(), catalogue::kListingLineCapacity,
                    static_cast<std::int16_t>(found.lines.size()),
                    static_cast<std::int16_t>(start));
  platform::SetKeyHook(platform::StartupKeyHook());
  browser::PickListSettings = saved;
  shown = nullptr;
  FoundChoice choice{FoundEnd::kBack, browser::PickedIndex};
  if (browser::PickLastKey == platform::kKeyEnter ||
      browser::PickLastKey == platform::kMouseLeftButton) {
    choice.end = FoundEnd::kOpen;
  } else if (browser::PickLastKey == kSearchKey) {
    choice.end = FoundEnd::kSearchAgain;
  }
  return choice;
}

}  // namespace search
