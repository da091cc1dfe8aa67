// The catalogue the command line names.
#include "shell/catalogue_place.h"

#include "catalogue/format.h"
#include "platform/files/files.h"
#include "platform/files/start_folder.h"

namespace shell {

namespace {

CataloguePlace Unusable(const std::string& path, const std::string& why) {
  return {false, "", "catalog: " + path + ": " + why + "\n"};
}

// The archiver's command tail names the archive as one word, and the folder's lookup takes no
// control character, colon or backslash and drops blanks after a name.
bool CanNameArchive(const std::string& name) {
  const std::optional<std::string> clean = platform::CleanFileName(name);
  return clean && *clean == name && name.find(' ') == std::string::npos;
}

}  // namespace

CataloguePlace GoToCatalogue(const std::string& path) {
  if (path.empty()) return {true, std::string(catalogue::kArchiveFile), ""};
  const platform::PathKind kind = platform::KindOfPath(path);
  if (kind == platform::PathKind::kMissing) return Unusable(path, "no such folder or file");
  if (kind == platform::PathKind::kOther) {
    return Unusable(path, "neither a folder nor an archive file");
  }
  const std::string folder =
      kind == platform::PathKind::kFolder ? path : platform::FolderOfPath(path);
  const std::string archive = kind == platform::PathKind::kFolder
                                  ? std::string(catalogue::kArchiveFile)
                                  : platform::LastPartOfPath(path);
  if (!CanNameArchive(archive)) {
    return Unusable(path,
                    "an archive whose name holds a blank, a colon, a backslash or a control "
                    "character cannot be read; rename it");
  }
  const std::string failure = platform::ChangeFolder(folder);
  if (!failure.empty()) return Unusable(folder, "cannot work in this folder (" + failure + ")");
  return {true, archive, ""};
}

}  // namespace shell
