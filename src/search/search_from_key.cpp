// A search, from "/" back to where it was pressed.
#include "search/search_from_key.h"

#include <cstdint>
#include <optional>
#include <string>

#include "browser/listing_browser.h"
#include "browser/pick_list.h"
#include "catalogue/working_files.h"
#include "platform/base/runtime.h"
#include "platform/textui/kit.h"
#include "search/catalogue_search.h"
#include "search/found_lines.h"
#include "search/search_notices.h"
#include "search/search_prompt.h"

namespace search {

namespace {

// The screen where "/" was pressed, while the search is on.
constexpr int kSearchSlot = 7;

struct ActiveSearch;
ActiveSearch* active = nullptr;

// What a search changes and gives back, and the text a listing opened from the found lines asks
// for. One search is on at a time: "/" during it replaces the found lines instead of searching
// inside them, so no more than one listing is opened over the one "/" was pressed in.
struct ActiveSearch {
  const browser::PickListSettingsRecord settings = browser::PickListSettings;
  const platform::Text<255> current_file = catalogue::CurrentFile;
  std::uint8_t* const listing_block = browser::ListingBlock;
  const std::int16_t listing_count = browser::ListingCount;
  std::optional<std::string> asked;

  ActiveSearch() {
    platform::SaveScreen(kSearchSlot);
    active = this;
  }
  ~ActiveSearch() {
    active = nullptr;
    platform::RestoreScreen(kSearchSlot);
    platform::DisposeScreen(kSearchSlot);
    browser::PickListSettings = settings;
    catalogue::CurrentFile = current_file;
    browser::ListingBlock = listing_block;
    browser::ListingCount = listing_count;
    platform::SetKeyHook(platform::StartupKeyHook());
  }
};

FoundLines Search(const std::string& text) {
  SearchingNotice notice;
  return SearchCatalogue(catalogue::ArchiveName, text, [&notice] {
    platform::CheckStopRequests();
    notice.Update();
  });
}

void OpenListing(const FoundLines& found, int index) {
  const FoundLine& line = found.lines[static_cast<std::size_t>(index - 1)];
  catalogue::CurrentFile = found.listings[line.listing].place.name;
  browser::VisitListing(static_cast<std::int16_t>(line.line));
}

}  // namespace

void SearchKeyHook(platform::KeyCode& key) {
  if (key != kSearchKey) return;
  key = 0;
  std::optional<std::string> text = AskSearchText();
  if (!text) return;
  if (active != nullptr) {
    // A listing opened from the found lines: it ends, and the found lines search anew.
    active->asked = std::move(text);
    key = platform::kKeyEsc;
    return;
  }
  RunSearch(*text);
}

void RunSearch(std::string_view text) {
  ActiveSearch current;
  FoundLines found;
  int start = 1;
  std::optional<std::string> wanted{std::string(text)};
  for (;;) {
    if (wanted) {
      FoundLines next = Search(*wanted);
      wanted.reset();
      if (next.lines.empty()) {
        ShowNothingFound(next);
        if (found.lines.empty()) return;
      } else {
        found = std::move(next);
        start = 1;
      }
    }
    const FoundChoice choice = ShowFoundLines(found, start);
    start = choice.index;
    if (choice.end == FoundEnd::kBack) return;
    if (choice.end == FoundEnd::kSearchAgain) {
      wanted = AskSearchText();
      continue;
    }
    OpenListing(found, choice.index);
    wanted = std::move(current.asked);
    current.asked.reset();
  }
}

}  // namespace search
