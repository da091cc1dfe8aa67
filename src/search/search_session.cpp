// A search, from "/" back to where it was pressed.
#include "search/search_session.h"

#include <cstdint>
#include <optional>
#include <string>

#include "browser/listing_browser.h"
#include "browser/pick_list.h"
#include "catalogue/working_files.h"
#include "menus/search_prompt.h"
#include "orders/order_hook.h"
#include "platform/base/runtime.h"
#include "platform/textui/kit.h"
#include "search/catalogue_search.h"
#include "search/found_lines.h"
#include "search/search_notices.h"

namespace search {

namespace {

// The screen where "/" was pressed, while the search is on.
constexpr int kSearchSlot = 7;

struct Session;
Session* session = nullptr;

// What a search changes and gives back, and the text a listing opened from the found lines asks
// for. One search is on at a time: "/" during it replaces the found lines instead of searching
// inside them, so no more than one listing is opened over the one "/" was pressed in.
struct Session {
  const browser::PickListSettingsRecord settings = browser::PickListSettings;
  const platform::Text<255> current_file = catalogue::CurrentFile;
  std::uint8_t* const listing_block = browser::ListingBlock;
  const std::int16_t listing_count = browser::ListingCount;
  std::optional<std::string> asked;

  Session() {
    platform::SaveScreen(kSearchSlot);
    session = this;
  }
  ~Session() {
    session = nullptr;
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

void ProgramKeyHook(platform::KeyCode& key) {
  orders::OrderHook(key);
  if (key != menus::kSearchKey) return;
  key = 0;
  std::optional<std::string> text = menus::AskSearchText();
  if (!text) return;
  if (session != nullptr) {
    // A listing opened from the found lines: it ends, and the found lines search anew.
    session->asked = std::move(text);
    key = platform::kKeyEsc;
    return;
  }
  RunSearch(*text);
}

void RunSearch(std::string_view text) {
  Session current;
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
      wanted = menus::AskSearchText();
      continue;
    }
    OpenListing(found, choice.index);
    wanted = std::move(current.asked);
    current.asked.reset();
  }
}

}  // namespace search
