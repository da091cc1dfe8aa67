// Extraction and deletion of the catalogue's working files.
#include "catalogue/working_files.h"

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

void DeleteIfOpenable(std::string_view name) {
  if (!platform::CanOpenForUpdate(name)) return;
  if (platform::RemoveFile(name) == 0) NoteDeleted(name);
}

}  // namespace

void RunCatalogArchiver() {
  std::string tail = " e ";
  tail += ArchiveName.View();
  tail += ' ';
  tail += CurrentFile.View();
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
