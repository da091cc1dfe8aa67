// Members decoded in memory.
#include "search/member_reader.h"

#include <optional>
#include <unordered_map>

#include "platform/archive/archive_names.h"
#include "platform/archive/archive_reader.h"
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

std::vector<MemberResult> ReadMembers(
    std::string_view archive, const std::vector<std::string>& names,
    const std::function<void(std::size_t index, std::string_view bytes)>& use) {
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
    for (const auto& [name, index] : wanted) results[index] = MemberResult::kUnreadable;
    return results;
  }
  std::string bytes;
  while (!wanted.empty() && reader.NextFile()) {
    const auto found = wanted.find(platform::UpperCase(reader.FileName()));
    if (found == wanted.end()) continue;
    const std::size_t index = found->second;
    wanted.erase(found);
    if (reader.ReadData(bytes) != platform::MemberData::kRead) {
      results[index] = MemberResult::kUnreadable;
      continue;
    }
    results[index] = MemberResult::kRead;
    use(index, bytes);
  }
  return results;
}

}  // namespace search
