// Members decoded in memory.
#include "search/member_reader.h"

#include <optional>
#include <unordered_map>

#include "platform/archive/archive_names.h"
#include "platform/archive/archive_reader.h"
#include "platform/archive/members_side_by_side.h"
#include "platform/base/text.h"
#include "platform/files/files.h"

namespace search {

namespace {

// The name extraction asks the archive for, when it asks at all: the archiver's command tail
// holds the name as one word, without the blanks after it.
std::optional<std::string> ExtractableName(std::string_view name) {
  std::optional<std::string> safe = platform::SafeMemberName(name);
  if (!safe || safe->find(' ') != std::string::npos) return std::nullopt;
  return safe;
}

}  // namespace

std::vector<MemberResult> ReadMembers(std::string_view archive,
                                      const std::vector<std::string>& names, const MemberUse& use) {
  return ReadMembersSideBySide(
      archive, names, use, [] {}, 0);
}

std::vector<MemberResult> ReadMembersSideBySide(std::string_view archive,
                                                const std::vector<std::string>& names,
                                                const MemberUse& use,
                                                const std::function<void()>& between,
                                                std::optional<unsigned> helpers) {
  std::vector<MemberResult> results(names.size(), MemberResult::kMissing);
  // Each name once, by its upper-case form; a name that comes twice is read for its first place.
  std::unordered_map<std::string, std::size_t> wanted;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (const std::optional<std::string> name = ExtractableName(names[i])) {
      wanted.emplace(platform::UpperCase(*name), i);
    }
  }
  // The archive is opened as extraction opens it: only as a plain file of the folder.
  platform::ArchiveReader reader;
  if (!reader.Open(platform::OpenForReading(archive))) {
    for (const auto& [name, index] : wanted) results[index] = MemberResult::kArchiveUnreadable;
    return results;
  }
  platform::MemberJobs jobs;
  jobs.take = [&](const platform::MemberInfo& member, platform::MemberUse& member_use) {
    if (wanted.empty()) return platform::Take::kStop;
    const auto found = wanted.find(platform::UpperCase(member.name));
    if (found == wanted.end()) return platform::Take::kSkip;
    const std::size_t index = found->second;
    wanted.erase(found);
    // Each member is its name's own: its result and what `use` does with it.
    member_use = [&results, &use, index](platform::MemberData data, std::string_view bytes) {
      if (data != platform::MemberData::kRead) {
        results[index] = MemberResult::kUnreadable;
        return;
      }
      results[index] = MemberResult::kRead;
      use(index, bytes);
    };
    return platform::Take::kDecode;
  };
  jobs.between = between;
  if (platform::DecodeMembers(reader, jobs, helpers) == platform::ArchiveEnd::kDamaged) {
    for (const auto& [name, index] : wanted) results[index] = MemberResult::kArchiveDamaged;
  }
  return results;
}

}  // namespace search
