// Reads a catalogue from a directory or an archive.
#include "catalogue_source.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "platform/archive/archive_reader.h"
#include "source_files.h"

namespace pack {
namespace {

// A file or member larger than the program reads: never held in memory.
Diagnostic TooLarge(const std::string& name, std::uintmax_t size) {
  return {name, 0, true,
          "too large (" + std::to_string(size) + " bytes; a catalogue text holds at most " +
              std::to_string(platform::kMaxMemberSize) + ")"};
}

Catalogue FromDirectory(const std::filesystem::path& directory) {
  Catalogue catalogue;
  for (const auto& file : RegularFilesIn(directory)) {
    const std::string name = file.filename().string();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > platform::kMaxMemberSize) {
      catalogue.problems.push_back(TooLarge(name, size));
    } else if (auto bytes = ReadWholeFile(file)) {
      catalogue.files.push_back({name, std::move(*bytes)});
    } else {
      catalogue.problems.push_back({name, 0, true, "cannot be read"});
    }
  }
  return catalogue;
}

Catalogue FromArchive(const std::string& archive) {
  Catalogue catalogue;
  platform::ArchiveReader reader;
  if (!reader.Open(archive)) {
    catalogue.problems.push_back({archive, 0, true, "cannot open the archive"});
    return catalogue;
  }
  while (reader.NextFile()) {
    CatalogueFile file{std::string(reader.FileName()), {}};
    switch (reader.ReadData(file.bytes)) {
      case platform::MemberData::kRead:
        catalogue.files.push_back(std::move(file));
        break;
      case platform::MemberData::kWrongLength:
        catalogue.problems.push_back({file.name, 0, true, "damaged in the archive (length)"});
        break;
      case platform::MemberData::kBadChecksum:
        catalogue.problems.push_back({file.name, 0, true, "damaged in the archive (checksum)"});
        break;
      case platform::MemberData::kUnsupportedMethod:
        catalogue.problems.push_back(
            {file.name, 0, true, "unsupported packing method " + std::string(reader.Method())});
        break;
      case platform::MemberData::kTooLarge:
        catalogue.problems.push_back(TooLarge(file.name, reader.Size()));
        break;
    }
  }
  return catalogue;
}

}  // namespace

Catalogue LoadCatalogue(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return FromDirectory(path);
  return FromArchive(path);
}

}  // namespace pack
