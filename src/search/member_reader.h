// Catalogue members decoded in memory, never written anywhere: in one pass over the archive, the
// member each name gives (the first one whose stored name matches without regard to case, as
// extraction takes it) is decoded and verified, then handed over.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace search {

enum class MemberResult {
  kMissing,     // no member of that name, or a name extraction refuses
  kRead,        // decoded and handed over
  kUnreadable,  // damaged or refused (too large, another packing method), or no archive to read
};

// Reads the members `names` give from the archive `archive` (a name in the current directory,
// matched without regard to case) in archive order, handing each one read to `use` with the index
// of its name. Returns the result for each name.
std::vector<MemberResult> ReadMembers(
    std::string_view archive, const std::vector<std::string>& names,
    const std::function<void(std::size_t index, std::string_view bytes)>& use);

}  // namespace search
