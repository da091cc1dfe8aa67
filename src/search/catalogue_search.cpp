// The search over the whole catalogue.
#include "search/catalogue_search.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include "catalogue/format.h"
#include "platform/base/text.h"
#include "platform/files/text_lines.h"
#include "search/matcher.h"
#include "search/member_reader.h"

namespace search {

namespace {

// What one listing gave: its size as loaded, the lines found in it, and the texts of as many of
// them as can still be among the first kMaxFoundLines.
struct ListingHits {
  bool read = false;
  std::size_t longest = 0;
  int line_count = 0;
  std::size_t found = 0;
  std::vector<std::pair<int, std::string>> kept;  // line number and text
};

void MatchListing(std::string_view bytes, Matcher& matcher, std::size_t room, ListingHits& hits) {
  const std::vector<std::string_view> lines = platform::SplitTextLines(bytes);
  const std::size_t count = std::min(lines.size(), catalogue::kListingSlots);
  hits.read = true;
  hits.line_count = static_cast<int>(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view line = platform::Head(lines[i], catalogue::kListingLineCapacity);
    hits.longest = std::max(hits.longest, line.size());
    if (!matcher.Matches(line)) continue;
    ++hits.found;
    if (hits.kept.size() < room) hits.kept.emplace_back(static_cast<int>(i) + 1, line);
  }
}

// Counts a member that could not be read: as one of the menus or listings (`unreadable`), or as
// the archive's fault. Returns whether it was read.
bool Note(MemberResult result, int& unreadable, FoundLines& found) {
  switch (result) {
    case MemberResult::kUnreadable:
      ++unreadable;
      break;
    case MemberResult::kArchiveDamaged:
      if (found.archive == ArchiveState::kWhole) found.archive = ArchiveState::kDamaged;
      break;
    case MemberResult::kArchiveUnreadable:
      found.archive = ArchiveState::kUnreadable;
      break;
    case MemberResult::kMissing:
    case MemberResult::kRead:
      break;
  }
  return result == MemberResult::kRead;
}

// The lines found so far in the listings placed before a given one, while listings are matched
// side by side (a Fenwick tree, so that each count and sum takes a step for every bit of the
// listing's place).
class FoundSoFar {
 public:
  explicit FoundSoFar(std::size_t listings) : sums_(listings + 1) {}

  void Add(std::size_t listing, std::size_t lines) {
    const std::lock_guard lock(mutex_);
    for (std::size_t i = listing + 1; i < sums_.size(); i += i & (~i + 1)) sums_[i] += lines;
  }
  std::size_t Before(std::size_t listing) const {
    const std::lock_guard lock(mutex_);
    std::size_t sum = 0;
    for (std::size_t i = listing; i > 0; i -= i & (~i + 1)) sum += sums_[i];
    return sum;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::size_t> sums_;
};

// The category menus' items, read in one pass over the archive.
std::map<std::string, std::optional<std::vector<MenuItem>>> ReadCategoryMenus(
    std::string_view archive, const std::vector<MainMenuItem>& main_items, FoundLines& found,
    const std::function<void()>& between_members, std::optional<unsigned> helpers) {
  std::vector<std::string> names;
  for (const MainMenuItem& main : main_items) {
    if (!main.is_index) names.push_back(platform::UpperCase(main.item.file));
  }
  std::vector<std::optional<std::vector<MenuItem>>> items(names.size());
  const std::vector<MemberResult> results = ReadMembersSideBySide(
      archive, names,
      [&](std::size_t i, std::string_view bytes) { items[i] = CategoryMenuItems(bytes); },
      between_members, helpers);
  std::map<std::string, std::optional<std::vector<MenuItem>>> menus;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (menus.contains(names[i])) continue;
    Note(results[i], found.unreadable_menus, found);
    menus.emplace(names[i], std::move(items[i]));
  }
  return menus;
}

// Every listing of `places` matched against `text`, side by side: what each one gave.
std::vector<ListingHits> MatchListings(std::string_view archive,
                                       const std::vector<ListingPlace>& places,
                                       std::string_view text, FoundLines& found,
                                       const std::function<void()>& between_members,
                                       std::optional<unsigned> helpers) {
  std::vector<std::string> names;
  for (const ListingPlace& place : places) names.push_back(place.name);
  std::vector<ListingHits> hits(places.size());
  FoundSoFar so_far(places.size());
  const std::vector<MemberResult> results = ReadMembersSideBySide(
      archive, names,
      [&](std::size_t k, std::string_view bytes) {
        // Lines found in listings matched before and placed before this one go first, so this
        // one needs the texts of only as many lines as are left.
        const std::size_t before = so_far.Before(k);
        Matcher matcher(text);
        MatchListing(bytes, matcher, kMaxFoundLines - std::min(before, kMaxFoundLines), hits[k]);
        so_far.Add(k, hits[k].found);
      },
      between_members, helpers);
  for (std::size_t k = 0; k < places.size(); ++k)
    Note(results[k], found.unreadable_listings, found);
  return hits;
}

void Assemble(std::vector<ListingHits>& hits, FoundLines& found) {
  for (std::size_t k = 0; k < hits.size(); ++k) {
    found.total += hits[k].found;
    for (auto& [line, text] : hits[k].kept) {
      if (found.lines.size() == kMaxFoundLines) break;
      found.lines.push_back({k, line});
      std::uint8_t slot[catalogue::kListingSlotSize] = {};
      slot[0] = static_cast<std::uint8_t>(text.size());
      std::copy(text.begin(), text.end(), slot + 1);
      found.slots.insert(found.slots.end(), slot, slot + sizeof slot);
    }
  }
}

}  // namespace

std::string_view FoundLines::LineText(std::size_t i) const {
  const std::uint8_t* slot = slots.data() + i * catalogue::kListingSlotSize;
  return {reinterpret_cast<const char*>(slot + 1), slot[0]};
}

FoundLines SearchCatalogue(std::string_view archive, std::string_view text,
                           const std::function<void()>& between_members,
                           std::optional<unsigned> helpers) {
  FoundLines found;
  found.text = text;
  std::string main_menu;
  const MemberResult main_result =
      ReadMembers(archive, {std::string(catalogue::kMainMenuFile)},
                  [&main_menu](std::size_t, std::string_view bytes) { main_menu = bytes; })[0];
  if (!Note(main_result, found.unreadable_menus, found)) return found;
  const std::vector<MainMenuItem> main_items = MainMenuItems(main_menu);
  const auto menus = ReadCategoryMenus(archive, main_items, found, between_members, helpers);
  const std::vector<ListingPlace> places = PlaceListings(main_items, [&](const std::string& menu) {
    between_members();
    return menus.at(platform::UpperCase(menu));
  });
  std::vector<ListingHits> hits =
      MatchListings(archive, places, text, found, between_members, helpers);

  std::vector<ListingHits> read;
  for (std::size_t k = 0; k < places.size(); ++k) {
    if (!hits[k].read) continue;
    found.listings.push_back({places[k], hits[k].longest, hits[k].line_count});
    read.push_back(std::move(hits[k]));
  }
  Assemble(read, found);
  return found;
}

}  // namespace search
