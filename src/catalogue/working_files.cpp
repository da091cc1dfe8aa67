// Extraction and deletion of the catalogue's working files.
#include "catalogue/working_files.h"

#include <optional>
#include <string>

#include "catalogue/extracted_files.h"
#include "catalogue/format.h"
#include "platform/archive/archive_reader.h"
#include "platform/archive/program.h"
#include "platform/files/files.h"
#include "platform/textui/console.h"

namespace catalogue {

// Every member the archiver extracts is read whole.
static_assert(kCatalogueTextBound == platform::kMaxMemberSize);

platform::Text<255> ArchiveName = kArchiveFile;
platform::Text<255> CurrentFile;
platform::Text<255> FileToDelete;

namespace {

bool IsOrderFile(std::string_view name) {
  // The name is compared in its cleaned form and without regard to case; one that has no cleaned
  // form never matches.
  const std::optional<std::string> clean = platform::CleanFileName(name);
  return clean && platform::SameIgnoringCase(*clean, kOrderFile);
}

void DeleteIfOpenable(std::string_view name) {
  if (!IsExtracted(name) && !IsOrderFile(name)) return;
  if (!platform::CanOpenForUpdate(name)) return;
  // Only a successful removal is noted, so after a failed one the name still counts as extracted
  // and a later call can try again.
  if (platform::RemoveFile(name) == 0) NoteDeleted(name);
}

}  // namespace

bool IsOwnFile(std::string_view name) {
  const std::optional<std::string> clean = platform::CleanFileName(name);
  // ArchiveName is read at each call, so another archive named at start is protected too.
  return clean && (platform::SameIgnoringCase(*clean, kOrderFile) ||
                   platform::SameIgnoringCase(*clean, ArchiveName.View()));
}

void RunCatalogArchiver() {
  if (IsOwnFile(CurrentFile)) {
    // The dereference relies on IsOwnFile, which is true only for a name that CleanFileName
    // accepts.
    platform::WriteLine(*platform::CleanFileName(CurrentFile) +
                        ": the program's own file, not a catalogue text");
    return;
  }
  // For CATALOG.VRX and a member A.TXT the tail is " e CATALOG.VRX A.TXT".
  std::string tail = " e ";
  tail += ArchiveName.View();
  tail += ' ';
  tail += CurrentFile.View();
  // Without the note, DeleteIfOpenable would leave the extracted text in the folder.
  if (platform::ExecuteProgram(platform::kArchiverProgram, tail) == 0) NoteExtracted(CurrentFile);
}

void ExtractMember() {
  RunCatalogArchiver();
  platform::ClearScreen();
}

void DeleteCurrentFile() {
  DeleteIfOpenable(CurrentFile);
}

void DeleteWorkFile() {
  DeleteIfOpenable(FileToDelete);
}

}  // namespace catalogue
