// Extraction of arbitrary archive bytes: the names a catalogue asks for, the stored name of each
// member and a name taken from the input's last bytes. Nothing may be created outside the folder,
// no temporary file may be left, a failure leaves no file of the name, and a success writes
// exactly the bytes the reader verifies for the first member of that name. Every member decodes
// to the same result and bytes on helper threads as through the reader alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/archive/archive_names.h"
#include "platform/archive/archive_reader.h"
#include "platform/archive/archiver.h"
#include "platform/archive/members_side_by_side.h"
#include "platform/base/text.h"
#include "platform/files/files.h"

namespace {

const char* const kCatalogueNames[] = {"OpenScrn.Dat", "MainScrn.Dat", "MAINMENU.DAT",
                                       "Index.Dat",    "LETHEAD.DAT",  "GAMES.MNU   "};
constexpr std::size_t kNameFromInput = 12;

// The verified bytes of the first member whose stored name is `name` without regard to case.
std::optional<std::string> VerifiedMember(const std::string& name) {
  platform::ArchiveReader reader;
  if (!reader.Open("CATALOG.VRX")) return std::nullopt;
  while (reader.NextFile()) {
    if (!platform::SameIgnoringCase(reader.FileName(), name)) continue;
    std::string bytes;
    if (reader.ReadData(bytes) != platform::MemberData::kRead) return std::nullopt;
    return bytes;
  }
  return std::nullopt;
}

std::vector<std::string> StoredNames() {
  std::vector<std::string> names;
  platform::ArchiveReader reader;
  if (!reader.Open("CATALOG.VRX")) return names;
  while (reader.NextFile() && names.size() < 8) names.emplace_back(reader.FileName());
  return names;
}

// Each member's result and bytes, by its number, and how the archive ended, on `helpers` helpers.
std::string DecodedMembers(unsigned helpers) {
  platform::ArchiveReader reader;
  if (!reader.Open("CATALOG.VRX")) return "not opened";
  std::mutex mutex;
  std::map<std::size_t, std::string> members;
  platform::MemberJobs jobs;
  jobs.take = [&](const platform::MemberInfo& member, platform::MemberUse& use) {
    use = [&, member](platform::MemberData result, std::string_view bytes) {
      const std::lock_guard lock(mutex);
      members[member.number] = std::to_string(static_cast<int>(result)) + ":" + std::string(bytes);
    };
    return platform::Take::kDecode;
  };
  const platform::ArchiveEnd end = platform::DecodeMembers(reader, jobs, helpers);
  std::string all = std::to_string(static_cast<int>(end));
  for (const auto& [number, member] : members) all += "|" + std::to_string(number) + "=" + member;
  return all;
}

void ExtractOne(const std::string& requested) {
  fuzz::Scratch& scratch = fuzz::Scratch::Get();
  const std::string line = platform::RunArchiver(" e CATALOG.VRX " + requested);
  fuzz::Require(scratch.ParentEntries() == std::vector<std::string>{"work"},
                "an entry appeared outside the folder for " + requested);
  const std::optional<std::string> clean = platform::SafeMemberName(requested);
  std::vector<std::string> expected{"CATALOG.VRX"};
  if (line.empty()) {
    fuzz::Require(clean.has_value(), "a refused name was extracted: " + requested);
    const std::optional<std::string> verified = VerifiedMember(*clean);
    fuzz::Require(verified.has_value(), "extracted without a verified member: " + requested);
    fuzz::Require(fuzz::IsPlainFile(*clean), "not a plain file: " + *clean);
    fuzz::Require(fuzz::ReadFile(*clean) == *verified, "other bytes than verified: " + *clean);
    fuzz::Require(verified->size() <= platform::kMaxMemberSize, "a member past the bound");
    if (*clean != "CATALOG.VRX") expected.push_back(*clean);
  } else {
    fuzz::Require(line.find('\n') == std::string::npos && line.size() < 100,
                  "not one short line: " + line);
  }
  std::sort(expected.begin(), expected.end());
  fuzz::Require(scratch.Entries() == expected,
                "the folder holds other entries after " + requested + ": " + line);
  if (line.empty() && expected.size() == 2) platform::RemoveFile(*clean);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Scratch& scratch = fuzz::Scratch::Get();
  scratch.Clear();
  const std::string_view archive = fuzz::Bytes(data, size);
  fuzz::WriteFile("CATALOG.VRX", archive);
  std::vector<std::string> names(std::begin(kCatalogueNames), std::end(kCatalogueNames));
  fuzz::Require(DecodedMembers(2) == DecodedMembers(0),
                "the helpers decode otherwise than the reader alone");
  for (std::string& stored : StoredNames()) names.push_back(std::move(stored));
  names.emplace_back(archive.substr(archive.size() - std::min(archive.size(), kNameFromInput)));
  for (const std::string& name : names) {
    // Extracting over the archive itself is the caller's affair: the catalogue never asks for it.
    const std::optional<std::string> clean = platform::SafeMemberName(name);
    if (clean && platform::SameIgnoringCase(*clean, "CATALOG.VRX")) continue;
    ExtractOne(name);
  }
  return 0;
}
