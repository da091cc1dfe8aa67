// catalog-pack: packs catalogue files into an archive the program and the original system's
// archiver read, or checks a catalogue (a directory or an archive) by the program's rules.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "archive_writer.h"
#include "catalogue_check.h"
#include "catalogue_source.h"
#include "source_files.h"

namespace {

// Kept apart from status 1, which Check returns for errors found and Pack for a failure.
constexpr int kUsageError = 2;

int Usage() {
  std::fputs(
      "usage: catalog-pack ARCHIVE FILE...   pack the files into ARCHIVE\n"
      "       catalog-pack ARCHIVE DIR       pack every regular file of DIR, sorted by name\n"
      "       catalog-pack --check DIR|ARCHIVE\n",
      stderr);
  return kUsageError;
}

// "1 error", "2 errors".
std::string Count(int count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// An empty member counts as 100%, which avoids dividing by zero. The 100.0 comes first so that the
// whole sum is done in floating point: 512 of 2048 bytes gives " 25.0%", where integer division
// would give 0.
std::string Ratio(std::uint64_t packed, std::uint64_t size) {
  char text[16];
  std::snprintf(text, sizeof text, "%5.1f%%", size == 0 ? 100.0 : 100.0 * packed / size);
  return text;
}

// The column widths match the heading printed in Pack; change both together. The casts are there
// because %llu needs exactly that type, which std::uint64_t is not on every platform.
void PrintRow(const std::string& name, const std::string& method, std::uint64_t size,
              std::uint64_t packed) {
  std::printf("%-14s %-5s %9llu %9llu %s\n", name.c_str(), method.c_str(),
              static_cast<unsigned long long>(size), static_cast<unsigned long long>(packed),
              Ratio(packed, size).c_str());
}

// Findings go to standard output, those from loading before those from checking. Only errors make
// the status 1; a catalogue with nothing but warnings returns 0.
int Check(const std::string& path) {
  const pack::Catalogue catalogue = pack::LoadCatalogue(path);
  std::vector<pack::Diagnostic> findings = catalogue.problems;
  for (auto& finding : pack::CheckCatalogue(catalogue.files, path)) findings.push_back(finding);
  int errors = 0;
  for (const auto& finding : findings) {
    std::puts(finding.Format().c_str());
    if (finding.error) ++errors;
  }
  // Whatever is not an error is a warning: 5 findings with 2 errors leave 3 warnings.
  const int warnings = static_cast<int>(findings.size()) - errors;
  std::printf("%s: %s checked, %s, %s\n", path.c_str(),
              Count(static_cast<int>(catalogue.files.size()), "file").c_str(),
              Count(errors, "error").c_str(), Count(warnings, "warning").c_str());
  return errors > 0 ? 1 : 0;
}

// The files to pack: one directory stands for its regular files (the archive itself left out).
std::vector<std::filesystem::path> Inputs(const std::filesystem::path& archive,
                                          const std::vector<std::filesystem::path>& arguments) {
  std::error_code error;
  // A directory is expanded only when it is the sole argument; among several it is passed on as it
  // stands.
  if (arguments.size() != 1 || !std::filesystem::is_directory(arguments[0], error)) {
    return arguments;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& file : pack::RegularFilesIn(arguments[0])) {
    // Compares the files themselves, not their spelling, so "./A.VRX" and "A.VRX" match. If the
    // archive does not exist yet, the call fails and returns false, and the file is kept.
    if (!std::filesystem::equivalent(file, archive, error)) files.push_back(file);
  }
  return files;
}

int Pack(const std::filesystem::path& archive,
         const std::vector<std::filesystem::path>& arguments) {
  const std::vector<std::filesystem::path> files = Inputs(archive, arguments);
  // Also reached when the directory holds nothing but the archive itself.
  if (files.empty()) {
    std::fprintf(stderr, "catalog-pack: no files to pack\n");
    return 1;
  }
  const pack::PackResult result = pack::WriteArchive(archive, files);
  if (!result.error.empty()) {
    std::fprintf(stderr, "catalog-pack: %s\n", result.error.c_str());
    return 1;
  }
  std::printf("%-14s %-5s %9s %9s %s\n", "name", "", "size", "packed", " ratio");
  std::uint64_t size = 0;
  std::uint64_t packed = 0;
  for (const auto& member : result.members) {
    PrintRow(member.name, member.method, member.size, member.packed);
    size += member.size;
    packed += member.packed;
  }
  // The totals reuse the row layout, with the count in the name column and no method; their ratio
  // comes from the summed sizes, not from an average of the rows.
  PrintRow(Count(static_cast<int>(result.members.size()), "file"), "", size, packed);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Must come before the next test, which refuses a first argument starting with "-". "--check"
  // with no path or with several therefore ends in the usage text.
  if (arguments.size() == 2 && arguments[0] == "--check") return Check(arguments[1]);
  if (arguments.size() < 2 || arguments[0].starts_with("-")) return Usage();
  return Pack(arguments[0], {arguments.begin() + 1, arguments.end()});
}
