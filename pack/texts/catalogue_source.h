// A catalogue's texts, ready to check and to pack: the entries of a folder (the ones never packed
// left out), source files named one by one, or the members of an archive (decoded and verified by
// the platform's archive reader, which bounds what a member may hold). A file larger than the
// program reads (platform::kMaxMemberSize) is never read. What keeps a file's text from being
// taken, and what reading its text finds, stay with the file: the check reports them when a menu
// reaches it, so that a file no menu reaches gets one finding, that it is not reached.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pack/texts/diagnostic.h"
#include "pack/texts/source_text.h"
#include "platform/archive/archive_reader.h"
#include "platform/archive/members_side_by_side.h"

namespace pack::texts {

struct CatalogueFile {
  std::string name;                // the member's name
  std::string path;                // how findings name the file
  std::vector<std::string> lines;  // code page 437, whole, without line ends
  // Read from an archive: the lines are split by the program's rules, so a line may hold a
  // lone LF, and screen lines are as stored, unpadded.
  bool stored = false;
  std::uint32_t modified = 0;  // seconds since 1970, UTC
  // Why the file's text could not be taken ("too large (...)", "cannot be read: ...", "not a text
  // file (...)", "a folder, not a file"); empty when its lines were read.
  std::string unreadable;
  bool folder = false;  // an entry of the folder that is itself a folder
  // What reading the text found: characters without a form, text after a character 26, an
  // encoding taken without being said, a link that leads out of the folder.
  std::vector<Diagnostic> findings;
};

struct Catalogue {
  std::string where;  // how findings about the whole catalogue name it
  std::vector<CatalogueFile> files;
  std::vector<Diagnostic> problems;  // about the whole catalogue: a folder that cannot be read
  bool unreadable = false;           // the folder or archive itself could not be read
  bool files_named = false;          // the files were named one by one: all of them are packed
};

Catalogue LoadFolder(const std::string& folder, Encoding encoding);
Catalogue LoadFiles(const std::vector<std::string>& files, Encoding encoding);
// The members are decoded side by side on `helpers` helper threads (when not given, as many as
// the archive's size pays for); the catalogue does not depend on how many.
Catalogue LoadArchive(const std::string& archive, std::optional<unsigned> helpers = std::nullopt);

// The member a file makes when packed.
std::string MemberOf(const CatalogueFile& file);

// "CATALOG.VRX(MainMenu.Dat)": how findings name a member of an archive (its code page 437 name
// as UTF-8).
std::string MemberPath(const std::string& archive, std::string_view member);

// For an archive in which the reader found no member: "" when it is an empty archive (no bytes,
// or the end mark first), otherwise why it is not one.
std::string NoMemberReason(const std::string& archive);

// A sentence for a member that the archive reader could not give.
std::string MemberFailure(platform::MemberData result, const platform::MemberInfo& member);

}  // namespace pack::texts
