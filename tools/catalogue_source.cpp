// Reads a catalogue from a folder, from named files or from an archive.
#include "catalogue_source.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

#include "member_text.h"
#include "platform/files/text_lines.h"
#include "source_files.h"

namespace pack {
namespace {

// The finding for a file or member larger than the program reads.
std::string TooLargeText(std::uintmax_t size) {
  return "too large (" + std::to_string(size) + " bytes; a catalogue text holds at most " +
         std::to_string(platform::kMaxMemberSize) + ")";
}

// Gives 0 both when the file cannot be queried and when its time lies before 1970. Times past the
// 32-bit range are held at the largest value, since a plain cast would wrap them round to an early
// date.
std::uint32_t ModificationTime(const std::filesystem::path& file) {
  struct stat info;
  if (stat(file.c_str(), &info) != 0 || info.st_mtime < 0) return 0;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(
      static_cast<std::uint64_t>(info.st_mtime), std::numeric_limits<std::uint32_t>::max()));
}

// `file` is what gets opened, `path` only what findings show. A file that is too large or
// unreadable leaves a problem and no entry in `files`; one that was read is entered even if
// ReadSource adds problems about it.
void AddSource(Catalogue& catalogue, const std::filesystem::path& file, const std::string& path,
               Encoding encoding) {
  // A file larger than the program reads is never held in memory.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  // On failure file_size returns the largest possible value, so `error` has to be tested first: a
  // missing file then goes on to the read below and is reported as unreadable, not as too large.
  if (!error && size > platform::kMaxMemberSize) {
    catalogue.problems.push_back({path, 0, 0, true, TooLargeText(size)});
    return;
  }
  const std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) {
    catalogue.problems.push_back({path, 0, 0, true, "cannot be read"});
    return;
  }
  CatalogueFile source{file.filename().string(), path, {}, false, ModificationTime(file)};
  source.lines = ReadSource(*bytes, encoding, path, catalogue.problems).lines;
  catalogue.files.push_back(std::move(source));
}

}  // namespace

Catalogue LoadFolder(const std::string& folder, Encoding encoding) {
  Catalogue catalogue;
  catalogue.where = folder;
  // Both "texts" and "texts/" give paths such as "texts/MainMenu.Dat".
  const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
  for (const auto& file : PackableFilesIn(folder)) {
    AddSource(catalogue, file, prefix + file.filename().string(), encoding);
  }
  return catalogue;
}

// Keeps the order given and any repeated name, and applies no NeverPacked filter, unlike
// LoadFolder.
Catalogue LoadFiles(const std::vector<std::string>& files, Encoding encoding) {
  Catalogue catalogue;
  catalogue.where = "catalog-pack";
  catalogue.files_named = true;
  for (const std::string& file : files) AddSource(catalogue, file, file, encoding);
  return catalogue;
}

Catalogue LoadArchive(const std::string& archive) {
  Catalogue catalogue;
  catalogue.where = archive;
  platform::ArchiveReader reader;
  std::error_code error;
  // Tested before Open so that a mistyped name gets its own message. With `error` passed, a failed
  // query reads as "does not exist" instead of throwing.
  if (!std::filesystem::exists(archive, error)) {
    catalogue.problems.push_back({archive, 0, 0, true, "no such folder or archive"});
    return catalogue;
  }
  if (!reader.Open(archive)) {
    catalogue.problems.push_back({archive, 0, 0, true, "cannot open the archive"});
    return catalogue;
  }
  while (reader.NextFile()) {
    const std::string name(reader.FileName());
    std::string bytes;
    const platform::MemberData result = reader.ReadData(bytes);
    if (result != platform::MemberData::kRead) {
      catalogue.problems.push_back(
          {MemberPath(archive, name), 0, 0, true, MemberFailure(result, reader)});
      // One damaged member does not end the load: it is reported and the members after it are
      // still read.
      continue;
    }
    CatalogueFile member{name, MemberPath(archive, name), {}, true, 0};
    // The split yields views, which are copied into strings here because `bytes` lasts only for
    // this pass of the loop. ReadSource is not used: stored bytes need no decoding.
    for (const std::string_view line : platform::SplitTextLines(bytes)) {
      member.lines.emplace_back(line);
    }
    catalogue.files.push_back(std::move(member));
  }
  return catalogue;
}

std::string MemberOf(const CatalogueFile& file) {
  return MemberBytes(file.lines, IsScreenFile(file.name));
}

std::string MemberPath(const std::string& archive, std::string_view member) {
  return archive + "(" + std::string(member) + ")";
}

// `reader` must still stand at the member that failed, because the method and the size in the
// message are asked of it; call this before the next NextFile.
std::string MemberFailure(platform::MemberData result, const platform::ArchiveReader& reader) {
  switch (result) {
    case platform::MemberData::kWrongLength:
      return "damaged in the archive (length)";
    case platform::MemberData::kBadChecksum:
      return "damaged in the archive (checksum)";
    case platform::MemberData::kUnsupportedMethod:
      return "unsupported packing method " + std::string(reader.Method());
    case platform::MemberData::kTooLarge:
      return TooLargeText(reader.OriginalSize());
    default:
      return "cannot be read from the archive";
  }
}

}  // namespace pack
