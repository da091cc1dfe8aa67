// Reads a catalogue from a folder, from named files or from an archive.
#include "pack/texts/catalogue_source.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "pack/jobs/side_by_side.h"
#include "pack/texts/member_text.h"
#include "pack/texts/source_files.h"
#include "pack/texts/text_bytes.h"
#include "platform/files/text_lines.h"
#include "platform/files/whole_files.h"

namespace pack::texts {
namespace {

// The finding for a file or member larger than the program reads.
std::string TooLargeText(std::uintmax_t size) {
  return "too large (" + std::to_string(size) + " bytes; a catalogue text holds at most " +
         std::to_string(platform::kMaxMemberSize) + ")";
}

// A file of the catalogue from its bytes on disk; `name` is its entry's name. (A member is taken as
// the program takes it, whatever its bytes; a source file must be a text.)
CatalogueFile SourceOf(const std::string& file, std::string name, const std::string& path,
                       Encoding encoding) {
  CatalogueFile source;
  source.name = std::move(name);
  source.path = path;
  const platform::WholeFile read = platform::ReadWholeFile(file, platform::kMaxMemberSize);
  source.modified = read.modified;
  source.folder = read.folder;
  if (!read.error.empty()) {
    source.unreadable = read.error;
  } else if (read.too_large) {
    source.unreadable = TooLargeText(read.size);
  } else if (const std::optional<std::string> why = NotTextReason(read.bytes)) {
    source.unreadable = "not a text file (" + *why + ")";
  } else {
    source.lines =
        ReadSource(read.bytes, encoding, path, source.findings, IsScreenFile(source.name)).lines;
  }
  return source;
}

// The finding for an entry that is a link to a file outside `folder`, if it is one.
void CheckLink(const std::filesystem::path& folder, const std::string& entry, CatalogueFile& file) {
  std::error_code error;
  if (!std::filesystem::is_symlink(entry, error) || !file.unreadable.empty()) return;
  const std::filesystem::path target = std::filesystem::canonical(entry, error);
  if (error) return;
  const auto [inside, rest] =
      std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
  if (inside == folder.end()) return;
  file.findings.push_back({file.path, 0, 0, false,
                           "a link to " + std::filesystem::read_symlink(entry, error).string() +
                               ", outside the folder; the file it reaches is packed"});
}

// The lines of a member read from the archive, and the finding for bytes it holds after its end
// mark.
void TakeMemberText(std::string_view bytes, CatalogueFile& member) {
  for (const std::string_view line : platform::SplitTextLines(bytes)) {
    member.lines.emplace_back(line);
  }
  if (const std::size_t never_shown = BytesNeverShown(bytes)) {
    // The mark stands after the last line, or after a line end the split does not show.
    const std::string_view text = bytes.substr(0, bytes.find(platform::kEndOfTextMark));
    const bool after_end = text.empty() || text.ends_with('\r') || text.ends_with("\r\n");
    const int line = static_cast<int>(member.lines.size()) + (after_end && !text.empty());
    const int column = after_end ? 1 : static_cast<int>(member.lines.back().size()) + 1;
    member.findings.push_back(
        {member.path, std::max(line, 1), column, true, NeverShownText(never_shown)});
  }
}

}  // namespace

Catalogue LoadFolder(const std::string& folder, Encoding encoding) {
  Catalogue catalogue;
  catalogue.where = folder;
  std::vector<std::string> names;
  std::string error;
  if (!PackableNamesIn(folder, names, error)) {
    catalogue.problems.push_back({folder, 0, 0, true, "cannot read the folder: " + error});
    catalogue.unreadable = true;
    return catalogue;
  }
  std::error_code ignored;
  const std::filesystem::path real_folder = std::filesystem::canonical(folder, ignored);
  const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
  // Each file is read and decoded on its own, so side by side.
  catalogue.files.resize(names.size());
  jobs::RunSideBySide(names.size(), [&](std::size_t i) {
    const std::string path = prefix + names[i];
    catalogue.files[i] = SourceOf(path, names[i], path, encoding);
    CheckLink(real_folder, path, catalogue.files[i]);
  });
  return catalogue;
}

Catalogue LoadFiles(const std::vector<std::string>& files, Encoding encoding) {
  Catalogue catalogue;
  catalogue.where = "catalog-pack";
  catalogue.files_named = true;
  catalogue.files.resize(files.size());
  jobs::RunSideBySide(files.size(), [&](std::size_t i) {
    catalogue.files[i] =
        SourceOf(files[i], std::filesystem::path(files[i]).filename().string(), files[i], encoding);
  });
  return catalogue;
}

Catalogue LoadArchive(const std::string& archive, std::optional<unsigned> helpers) {
  Catalogue catalogue;
  catalogue.where = archive;
  platform::ArchiveReader reader;
  std::error_code error;
  if (!std::filesystem::exists(archive, error)) {
    catalogue.problems.push_back({archive, 0, 0, true, "no such folder or archive"});
    catalogue.unreadable = true;
    return catalogue;
  }
  if (!reader.Open(archive)) {
    catalogue.problems.push_back({archive, 0, 0, true, "cannot open the archive"});
    catalogue.unreadable = true;
    return catalogue;
  }
  // A file for each member in archive order, each filled in where its member is decoded; the
  // files stay where they are as more are added.
  std::deque<CatalogueFile> files;
  platform::MemberJobs jobs;
  jobs.take = [&](const platform::MemberInfo& info, platform::MemberUse& use) {
    CatalogueFile& member = files.emplace_back(
        CatalogueFile{info.name, MemberPath(archive, info.name), {}, true, 0, {}, false, {}});
    use = [&member, info](platform::MemberData result, std::string_view bytes) {
      if (result != platform::MemberData::kRead) {
        member.unreadable = MemberFailure(result, info);
      } else {
        TakeMemberText(bytes, member);
      }
    };
    return platform::Take::kDecode;
  };
  platform::DecodeMembers(reader, jobs, helpers);
  catalogue.files.assign(std::make_move_iterator(files.begin()),
                         std::make_move_iterator(files.end()));
  if (catalogue.files.empty()) {
    if (const std::string why = NoMemberReason(archive); !why.empty()) {
      catalogue.problems.push_back({archive, 0, 0, true, why});
      catalogue.unreadable = true;
    }
  }
  return catalogue;
}

std::string MemberOf(const CatalogueFile& file) {
  return MemberBytes(file.lines, IsScreenFile(file.name));
}

std::string MemberPath(const std::string& archive, std::string_view member) {
  return archive + "(" + Cp437Text(member) + ")";
}

std::string NoMemberReason(const std::string& archive) {
  constexpr char kEndOfArchive = 0;
  const platform::WholeFile read = platform::ReadWholeFile(archive, platform::kMaxMemberSize);
  if (read.error.empty() && !read.too_large &&
      (read.bytes.empty() || read.bytes.front() == kEndOfArchive)) {
    return "";
  }
  return "not an archive (no member header at its start)";
}

std::string MemberFailure(platform::MemberData result, const platform::MemberInfo& member) {
  switch (result) {
    case platform::MemberData::kWrongLength:
      return "damaged in the archive (length)";
    case platform::MemberData::kBadChecksum:
      return "damaged in the archive (checksum)";
    case platform::MemberData::kUnsupportedMethod:
      return "unsupported packing method " + member.method;
    case platform::MemberData::kTooLarge:
      return TooLargeText(member.size);
    default:
      return "cannot be read from the archive";
  }
}

}  // namespace pack::texts
