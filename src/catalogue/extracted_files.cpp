// The catalogue texts the run extracted.
#include "catalogue/extracted_files.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/format.h"
#include "platform/base/text.h"
#include "platform/files/files.h"

namespace catalogue {
namespace {

// Names as the archiver was given them, without trailing blanks; one entry for names that differ
// only in letter case, which name one file.
std::vector<std::string> extracted;

std::vector<std::string>::iterator Find(std::string_view name) {
  return std::find_if(extracted.begin(), extracted.end(), [name](const std::string& noted) {
    return platform::SameIgnoringCase(noted, name);
  });
}

}  // namespace

void NoteExtracted(std::string_view name) {
  const std::optional<std::string> clean = platform::CleanFileName(name);
  if (!clean || platform::SameIgnoringCase(*clean, kOrderFile)) return;
  if (Find(*clean) == extracted.end()) extracted.push_back(*clean);
}

void NoteDeleted(std::string_view name) {
  const std::optional<std::string> clean = platform::CleanFileName(name);
  if (!clean) return;
  if (const auto noted = Find(*clean); noted != extracted.end()) extracted.erase(noted);
}

bool IsExtracted(std::string_view name) {
  const std::optional<std::string> clean = platform::CleanFileName(name);
  return clean && Find(*clean) != extracted.end();
}

void DeleteExtractedFiles() {
  for (const std::string& name : extracted) {
    if (platform::CanOpenForUpdate(name)) platform::RemoveFile(name);
  }
  extracted.clear();
}

void ForgetExtractedFiles() {
  extracted.clear();
}

}  // namespace catalogue
