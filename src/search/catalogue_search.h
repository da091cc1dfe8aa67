// The search over the whole catalogue: the main menu, the category menus and the listings they
// name (listing_places.h) are decoded in memory from the archive and every line of every listing,
// as the listing browser loads it (its first 885 lines, each cut to 73 characters), is matched
// (matcher.h). Missing members are passed over; damaged or refused ones are counted, and an
// archive that cannot be opened or read to its end is noted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/listing_places.h"

namespace search {

// The most found lines kept: the pick list's limit.
inline constexpr std::size_t kMaxFoundLines = 2000;

struct SearchedListing {
  ListingPlace place;
  std::size_t longest = 0;  // the length of its longest line as loaded
  int line_count = 0;       // its lines as loaded
};

struct FoundLine {
  std::size_t listing;  // in `listings`
  int line;             // in that listing, counted from 1
};

// Whether the archive could be read to its end.
enum class ArchiveState {
  kWhole,
  kDamaged,     // it ended otherwise than an archive ends: cut short or overwritten
  kUnreadable,  // it could not be opened
};

struct FoundLines {
  std::string text;                       // what was searched for
  std::vector<SearchedListing> listings;  // every listing read, in menu order
  std::vector<FoundLine> lines;           // the first kMaxFoundLines found, in menu order
  // Their texts as pick-list items: a length byte and 73 characters for each.
  std::vector<std::uint8_t> slots;
  std::size_t total = 0;  // lines found, the ones past kMaxFoundLines included
  int unreadable_menus = 0;
  int unreadable_listings = 0;
  ArchiveState archive = ArchiveState::kWhole;

  std::string_view LineText(std::size_t i) const;
};

// Searches the catalogue archive `archive` (a name in the current directory) for `text`, the
// members decoded and matched side by side on `helpers` helper threads (when not given, as many
// as the archive's size pays for). `between_members` runs on the calling thread after each member
// is read, every few milliseconds while it waits for the helpers and while the listings are
// placed, so that a long search can show that it is under way and the break key can end it. The
// found lines do not depend on the number of helpers.
FoundLines SearchCatalogue(std::string_view archive, std::string_view text,
                           const std::function<void()>& between_members,
                           std::optional<unsigned> helpers = std::nullopt);

}  // namespace search
