// The working folder's claim at start and the line of a start it fails.
#include "shell/working_folder.h"

#include "catalogue/format.h"
#include "catalogue/working_files.h"
#include "platform/archive/archiver.h"
#include "platform/archive/program.h"
#include "platform/files/files.h"

namespace shell {

std::string ClaimWorkingFolder(platform::FolderLock& lock, std::string_view archive) {
  const std::string folder = platform::CurrentFolder();
  // The archive is only read; the lock may need a lock file, which is written.
  if (!platform::EntryExists(archive)) {
    return "catalog: no catalogue archive " + std::string(archive) + " in " + folder + ".";
  }
  const std::string unreadable = platform::ArchiveRefusal(archive);
  if (!unreadable.empty()) {
    return "catalog: cannot read the catalogue in " + folder + ": " + unreadable + ".";
  }
  const std::string held = lock.Take(".");
  if (!held.empty()) return "catalog: " + folder + " " + held;
  const std::string unwritable = platform::FolderWriteRefusal();
  if (!unwritable.empty()) {
    return "catalog: cannot work in " + folder + ": the folder cannot be written (" + unwritable +
           ").";
  }
  platform::RemoveStaleExtractions();
  return "";
}

std::string MainMenuUnreadable() {
  std::string cause;
  if (!platform::EntryExists(catalogue::ArchiveName)) {
    cause = "the catalogue archive " + catalogue::ArchiveName.Str() + " belongs in that folder";
  } else if (!platform::LastProgramMessage().empty()) {
    cause = platform::LastProgramMessage();  // the archiver's line for the main menu
  } else {
    cause = platform::FileRefusal(catalogue::kMainMenuFile, catalogue::kCatalogueTextBound);
    if (cause.empty()) cause = std::string(catalogue::kMainMenuFile) + " is gone";
  }
  return "catalog: cannot read the main menu " + std::string(catalogue::kMainMenuFile) + " in " +
         platform::CurrentFolder() + ": " + cause + ".";
}

}  // namespace shell
