// A catalogue's texts, ready to check and to pack: the source files of a folder (the ones never
// packed left out), source files named one by one, or the members of an archive (decoded and
// verified by the platform's archive reader, which bounds what a member may hold). A file or member
// larger than the program reads (platform::kMaxMemberSize) is reported, never read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostic.h"
#include "platform/archive/archive_reader.h"
#include "source_text.h"

namespace pack {

struct CatalogueFile {
  std::string name;                // the member's name
  std::string path;                // how findings name the file
  std::vector<std::string> lines;  // code page 437, whole, without line ends
  // Read from an archive: the lines are split by the program's rules, so a line may hold a
  // lone LF, and screen lines are as stored, unpadded.
  bool stored = false;
  std::uint32_t modified = 0;  // seconds since 1970, UTC
};

struct Catalogue {
  std::string where;  // how findings about the whole catalogue name it
  std::vector<CatalogueFile> files;
  std::vector<Diagnostic> problems;  // files that cannot be read, characters without a form
  bool files_named = false;          // the files were named one by one: all of them are packed
};

Catalogue LoadFolder(const std::string& folder, Encoding encoding);
Catalogue LoadFiles(const std::vector<std::string>& files, Encoding encoding);
Catalogue LoadArchive(const std::string& archive);

// The member a file makes when packed.
std::string MemberOf(const CatalogueFile& file);

// "CATALOG.VRX(MainMenu.Dat)": how findings name a member of an archive.
std::string MemberPath(const std::string& archive, std::string_view member);

// A sentence for a member that the archive reader could not give.
std::string MemberFailure(platform::MemberData result, const platform::ArchiveReader& reader);

}  // namespace pack
