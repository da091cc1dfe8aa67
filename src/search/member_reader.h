// Catalogue members decoded in memory, never written anywhere: in one pass over the archive, the
// member each name gives (the first one whose stored name matches without regard to case, as
// extraction takes it) is decoded and verified, then handed over.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace search {

enum class MemberResult {
  kMissing,            // no member of that name, or a name extraction refuses
  kRead,               // decoded and handed over
  kUnreadable,         // damaged or refused (too large, another packing method)
  kArchiveUnreadable,  // no archive could be opened
  kArchiveDamaged,     // not found before the archive ended damaged
};

using MemberUse = std::function<void(std::size_t index, std::string_view bytes)>;

// Reads the members `names` give from the archive `archive` (a name in the current directory,
// matched without regard to case) in archive order, handing each one read to `use` with the index
// of its name. Returns the result for each name.
std::vector<MemberResult> ReadMembers(std::string_view archive,
                                      const std::vector<std::string>& names, const MemberUse& use);

// As ReadMembers, with the members decoded side by side on `helpers` helper threads (when not
// given, as many as the archive's size pays for; platform/archive/members_side_by_side.h): `use`
// runs on any thread, members side by side, and may touch only what is that member's own or what
// it guards itself. `between` runs on the calling thread after each member's header and every few
// milliseconds while it waits for the helpers.
std::vector<MemberResult> ReadMembersSideBySide(std::string_view archive,
                                                const std::vector<std::string>& names,
                                                const MemberUse& use,
                                                const std::function<void()>& between,
                                                std::optional<unsigned> helpers);

}  // namespace search
