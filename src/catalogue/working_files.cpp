// Extraction and deletion of the catalogue's working files.
#include "catalogue/working_files.h"

#include <string>

#include "platform/archive/program.h"
#include "platform/files/files.h"
#include "platform/textui/console.h"

platform::Text<255> CurrentFile;
platform::Text<255> FileToDelete;

namespace {

constexpr std::string_view kArchiverTail = " e CATALOG.VRX ";

void DeleteIfOpenable(std::string_view name) {
  if (!platform::CanOpenForUpdate(name)) return;
  platform::RemoveFile(name);
}

}  // namespace

void RunCatalogArchiver() {
  std::string tail(kArchiverTail);
  tail += CurrentFile.View();
  platform::ExecuteProgram("LHA.EXE", tail);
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
