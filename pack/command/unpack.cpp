// Lists and unpacks archives.
#include "pack/command/unpack.h"

#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <system_error>

#include "pack/texts/catalogue_source.h"
#include "pack/texts/member_text.h"
#include "platform/archive/archive_reader.h"
#include "platform/archive/members_side_by_side.h"
#include "platform/base/text.h"
#include "platform/files/files.h"
#include "platform/files/whole_files.h"

namespace pack::command {
namespace {

// A member to write: its name and its author's text.
struct Unpacked {
  std::string name;
  texts::AuthorText text;
};

// What a member of the archive gave: an error about it (where and what), or its text.
struct Place {
  std::optional<std::pair<std::string, std::string>> error;
  std::optional<Unpacked> member;
};

// The entries of `folder` by their upper-cased names; none when it does not exist.
std::map<std::string, std::string> EntriesByName(const std::string& folder) {
  std::map<std::string, std::string> entries;
  // With an error code passed in, a folder that cannot be opened gives the end iterator instead of
  // an exception, so the loop is skipped and the map stays empty.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    entries.emplace(platform::UpperCase(name), name);
  }
  return entries;
}

}  // namespace

// Appends to `members` without clearing it. The caller passes an empty vector, because its
// emptiness at the end decides whether a reason is looked for.
std::string ListMembers(const std::string& archive, std::vector<ListedMember>& members) {
  platform::ArchiveReader reader;
  if (!reader.Open(archive)) return "cannot open the archive";
  while (reader.NextFile()) {
    members.push_back({std::string(reader.FileName()), std::string(reader.Method()),
                       reader.OriginalSize(), reader.PackedSize()});
  }
  return members.empty() ? texts::NoMemberReason(archive) : "";
}

UnpackResult UnpackArchive(const std::string& archive, const std::string& folder, bool replace,
                           std::optional<unsigned> helpers) {
  UnpackResult result;
  // Line and column 0 stand for a finding about a whole file; true marks it as an error, where the
  // warning further down passes false.
  const auto error = [&result](const std::string& path, const std::string& text) {
    result.findings.push_back({path, 0, 0, true, text});
  };
  platform::ArchiveReader reader;
  if (!reader.Open(archive)) {
    error(archive, "cannot open the archive");
    return result;
  }
  // Every member is read and every name checked before a file is written. Each member has its
  // place in archive order, filled in where it is decoded; the places stay where they are as more
  // are added.
  std::deque<Place> places;
  std::map<std::string, std::string> names;  // upper-cased: the member's name
  platform::MemberJobs jobs;
  // Changes `places` and `names` without a lock, so it relies on being called for one member at a
  // time, in archive order. The `use` it hands out touches only its own place.
  jobs.take = [&](const platform::MemberInfo& info, platform::MemberUse& use) {
    Place& place = places.emplace_back();
    const std::optional<std::string> name = platform::CleanFileName(info.name);
    // A name that cleaning would alter is refused, not unpacked under the altered name.
    if (!name || *name != info.name) {
      place.error = {texts::MemberPath(archive, info.name), "not a plain file name; not unpacked"};
      return platform::Take::kSkip;
    }
    // The name is claimed before decoding: after README.TXT, a member readme.txt finds the key
    // taken and is skipped, even if README.TXT then fails to decode.
    const auto [first, added] = names.emplace(platform::UpperCase(*name), *name);
    if (!added) {
      place.error = {texts::MemberPath(archive, *name),
                     "the same name as " + texts::Cp437Text(first->second) +
                         " in other letter case; only " + texts::Cp437Text(first->second) +
                         ", which the program reads, is unpacked"};
      return platform::Take::kSkip;
    }
    // `info` is captured by value because this may run after the call that received it has
    // returned; `place` can be a reference because a deque does not move its elements when it
    // grows at the end.
    use = [&place, &archive, info](platform::MemberData data, std::string_view bytes) {
      if (data != platform::MemberData::kRead) {
        place.error = {texts::MemberPath(archive, info.name), texts::MemberFailure(data, info)};
        return;
      }
      place.member = Unpacked{info.name, texts::AuthorForm(bytes, texts::IsScreenFile(info.name))};
    };
    return platform::Take::kDecode;
  };
  platform::DecodeMembers(reader, jobs, helpers);
  std::vector<Unpacked> members;
  // Walking the places gives findings in archive order, whichever member was decoded first. A
  // member that failed does not hold back the others.
  for (Place& place : places) {
    if (place.error) error(place.error->first, place.error->second);
    if (place.member) members.push_back(std::move(*place.member));
  }
  if (places.empty()) {
    // An empty reason is no error: the run goes on, makes the folder and writes nothing.
    if (const std::string why = texts::NoMemberReason(archive); !why.empty()) {
      error(archive, why);
      return result;
    }
  }
  const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
  // Read once, before any writing. As the members' upper-cased names are distinct, the replacing
  // below never removes a file this run has just written.
  const std::map<std::string, std::string> existing = EntriesByName(folder);
  std::size_t in_the_way = 0;
  for (const Unpacked& member : members) {
    const auto found = existing.find(platform::UpperCase(member.name));
    if (found == existing.end() || replace) continue;
    ++in_the_way;
    error(prefix + found->second, "exists already, and the member " +
                                      texts::Cp437Text(member.name) +
                                      " would take its place; nothing is unpacked (--force "
                                      "replaces it)");
  }
  // Waits until the loop is done, so that every name in the way is reported and not just the
  // first.
  if (in_the_way > 0) return result;

  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  // The error code is tested and not the return value, which is false also when the folder already
  // exists.
  if (failure) {
    error(folder, "cannot make the folder: " + failure.message());
    return result;
  }
  for (const Unpacked& member : members) {
    const std::string path = prefix + member.name;
    if (const auto found = existing.find(platform::UpperCase(member.name));
        found != existing.end()) {
      // Removed under its own spelling: with readme.txt in the folder and a member README.TXT, a
      // file system that tells case apart would otherwise keep both.
      if (const std::string why = platform::RemoveEntry(prefix + found->second); !why.empty()) {
        error(prefix + found->second, "cannot be replaced: " + why);
        continue;
      }
    }
    if (const std::string problem = platform::WriteNewFile(path, member.text.utf8);
        !problem.empty()) {
      error(path, problem);
      continue;
    }
    ++result.written;
    // The file is written and counted all the same; this only adds a warning at the line that
    // differs.
    if (member.text.differing_line > 0) {
      result.findings.push_back(
          {path, member.text.differing_line, 1, false,
           "packing this file again gives another member: " + member.text.why});
    }
  }
  return result;
}

}  // namespace pack::command
