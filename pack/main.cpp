// catalog-pack: checks a catalogue by the program's rules and packs it into an archive the program
// and the original system's archiver read; lists an archive, or unpacks it into texts to edit.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "pack/archive/archive_writer.h"
#include "pack/check/catalogue_check.h"
#include "pack/command/command_line.h"
#include "pack/command/unpack.h"
#include "pack/texts/catalogue_source.h"
#include "platform/base/text.h"

namespace {

// Parses the command line, runs one function for the chosen command and returns that function's
// result as the exit status. Checking and packing both load a catalogue, run the check over it and
// hand the two to Report, whose error count decides the status and, when packing, whether an
// archive is written at all. Listing and unpacking work on an existing archive and skip that
// check. Tables go to standard output, while findings, summaries and failures go to standard
// error, so the two can be redirected apart.
constexpr int kClean = 0;
constexpr int kErrors = 1;
constexpr int kUsageError = 2;

int UsageError(const std::string& error) {
  std::fprintf(stderr, "catalog-pack: %s\nTry 'catalog-pack --help' for more information.\n",
               error.c_str());
  return kUsageError;
}

// "1 error", "2 errors".
std::string Count(std::size_t count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// The last column is the packed size as a share of the original: 50 bytes from 200 print as 25.0%.
// An empty member shows 100.0%, which avoids dividing by zero.
void PrintRow(const std::string& name, const std::string& method, std::uint64_t size,
              std::uint64_t packed) {
  // Names and methods come from archive headers, and the table goes to a terminal.
  std::printf("%-14s %-5s %9llu %9llu %5.1f%%\n", pack::texts::Printable(name).c_str(),
              pack::texts::Printable(method).c_str(), static_cast<unsigned long long>(size),
              static_cast<unsigned long long>(packed),
              size == 0 ? 100.0 : 100.0 * static_cast<double>(packed) / static_cast<double>(size));
}

// A template because packing and listing pass different member types; each needs only name,
// method, size and packed.
template <typename Members>
void PrintTable(const Members& members) {
  std::printf("%-14s %-5s %9s %9s %s\n", "name", "", "size", "packed", " ratio");
  std::uint64_t size = 0;
  std::uint64_t packed = 0;
  for (const auto& member : members) {
    PrintRow(member.name, member.method, member.size, member.packed);
    size += member.size;
    packed += member.packed;
  }
  // The totals reuse the row layout with the file count in the name column, so an empty list still
  // ends in a row reading "0 files" and 100.0%.
  PrintRow(Count(members.size(), "file"), "", size, packed);
}

// The cause of a finding: its file, its verdict and its text without the numbers and quotations
// that tell one place from another.
std::string CauseOf(const pack::texts::Diagnostic& finding) {
  // The verdict is part of the key, so an error and a warning with the same words are counted
  // apart.
  std::string cause = finding.path + (finding.error ? ":e:" : ":w:");
  bool quoted = false;
  for (const char c : finding.text) {
    if (c == '"') quoted = !quoted;
    if (quoted || (c >= '0' && c <= '9')) continue;
    cause += c;
  }
  return cause;
}

// Prints the findings, what was followed and the summary on standard error; returns the number
// of errors. Under --strict every warning counts as an error. Of the findings of one cause, the
// first kShownOfACause are printed, then one line with the count of the rest; the summary counts
// them all.
std::size_t Report(const pack::texts::Catalogue& catalogue, const pack::check::CheckResult& check,
                   bool strict) {
  constexpr std::size_t kShownOfACause = 20;
  // A copy, since the loop below may raise verdicts; problems of the whole catalogue come before
  // the findings about its files.
  std::vector<pack::texts::Diagnostic> all = catalogue.problems;
  all.insert(all.end(), check.findings.begin(), check.findings.end());
  std::map<std::string, std::size_t> of_cause;
  for (pack::texts::Diagnostic& finding : all) {
    // The verdict has to be settled before CauseOf reads it: the printing loop builds its keys
    // from the raised verdicts and must find the same entries in of_cause.
    finding.error = finding.error || strict;
    ++of_cause[CauseOf(finding)];
  }
  std::size_t errors = 0;
  std::size_t warnings = 0;
  std::map<std::string, std::size_t> printed;
  for (const pack::texts::Diagnostic& finding : all) {
    // Counted before the limit is applied, so findings that are not printed still reach the
    // summary.
    ++(finding.error ? errors : warnings);
    const std::string cause = CauseOf(finding);
    const std::size_t shown = ++printed[cause];
    if (shown > kShownOfACause) continue;
    std::fprintf(stderr, "%s\n", finding.Format().c_str());
    // The totals from the first loop are needed here, at the twentieth finding: with 25 of one
    // cause the line says 5 more, with exactly 20 there is no such line.
    if (shown == kShownOfACause && of_cause[cause] > kShownOfACause) {
      const pack::texts::Diagnostic rest{
          finding.path, 0, 0, finding.error,
          platform::Thousands(of_cause[cause] - kShownOfACause) + " more like the one before"};
      std::fprintf(stderr, "%s\n", rest.Format().c_str());
    }
  }
  std::fprintf(stderr, "%s: %s\n", catalogue.where.c_str(), check.followed.c_str());
  std::fprintf(stderr, "%s: %s checked, %zu not reached; %s, %s\n", catalogue.where.c_str(),
               Count(check.reached.size(), "file").c_str(), check.not_reached.size(),
               Count(errors, "error").c_str(), Count(warnings, "warning").c_str());
  return errors;
}

bool IsFolder(const std::string& path) {
  // With an error code the query does not throw; a path that cannot be examined counts as no
  // folder.
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

int Check(const pack::command::Options& options) {
  const std::string& path = options.operands[0];
  const pack::texts::Catalogue catalogue = IsFolder(path)
                                               ? pack::texts::LoadFolder(path, options.encoding)
                                               : pack::texts::LoadArchive(path);
  // Warnings alone leave the status at kClean, unless --strict has turned them into errors.
  return Report(catalogue, pack::check::CheckCatalogue(catalogue), options.strict) > 0 ? kErrors
                                                                                       : kClean;
}

// The folder of `path` (".": the current one).
std::filesystem::path FolderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? "." : parent;
}

// A folder the texts to pack come from, when the archive would go into it: "" when none.
std::string FolderPackedInto(const std::string& archive, const std::vector<std::string>& sources,
                             bool folder) {
  std::error_code error;
  for (const std::string& source : sources) {
    // A missing source is passed over here; loading deals with it later.
    if (!std::filesystem::exists(source, error)) continue;
    const std::filesystem::path from = folder ? std::filesystem::path(source) : FolderOf(source);
    // Compares what the paths lead to, not their spelling, so "texts" and "./texts" match, as does
    // a link to the same folder. A failed comparison counts as no match.
    if (std::filesystem::equivalent(from, FolderOf(archive), error)) return from.string();
  }
  return "";
}

int Pack(const pack::command::Options& options) {
  const std::string& archive = options.operands[0];
  const std::vector<std::string> sources(options.operands.begin() + 1, options.operands.end());
  // Only a single operand can be a folder to pack; with two or more, each is loaded as a file.
  const bool folder = sources.size() == 1 && IsFolder(sources[0]);
  // The program extracts its texts beside the archive and deletes them after use: in the
  // author's own folder it would delete the author's files.
  if (const std::string into = FolderPackedInto(archive, sources, folder); !into.empty()) {
    std::fprintf(stderr,
                 "catalog-pack: %s would be written into %s, a folder it packs; the program "
                 "deletes the texts it extracts beside its archive, so write it elsewhere\n",
                 pack::texts::Printable(archive).c_str(), pack::texts::Printable(into).c_str());
    return kErrors;
  }
  std::error_code error;
  pack::texts::Catalogue catalogue;
  if (folder) {
    catalogue = pack::texts::LoadFolder(sources[0], options.encoding);
  } else if (sources.size() == 1 && !std::filesystem::exists(sources[0], error)) {
    // A mistyped folder is one finding, not a catalogue of one missing file.
    catalogue.where = sources[0];
    catalogue.problems.push_back({sources[0], 0, 0, true, "no such folder or file"});
    catalogue.unreadable = true;
  } else {
    catalogue = pack::texts::LoadFiles(sources, options.encoding);
  }
  const pack::check::CheckResult check = pack::check::CheckCatalogue(catalogue);
  const std::size_t errors = Report(catalogue, check, options.strict);
  // Under --strict the count includes warnings, so they stop the packing too.
  if (errors > 0 && !options.force) {
    std::fputs("catalog-pack: nothing packed: the check found errors (--force packs anyway)\n",
               stderr);
    return kErrors;
  }
  // Reached without errors or under --force; either way no archive is written when there is
  // nothing to put in it.
  if (check.packed.empty()) {
    std::fputs("catalog-pack: no files to pack\n", stderr);
    return kErrors;
  }
  std::vector<const pack::texts::CatalogueFile*> packed = check.packed;
  // Sorting by name makes the member order independent of the order of the sources. The comparison
  // is by bytes, so "B.DAT" comes before "a.dat". Only pointers move, not the files.
  std::sort(packed.begin(), packed.end(),
            [](const auto* a, const auto* b) { return a->name < b->name; });
  std::vector<pack::archive::Member> members;
  for (const pack::texts::CatalogueFile* file : packed) {
    members.push_back({file->name, pack::texts::MemberOf(*file), file->modified});
  }
  const pack::archive::PackResult result = pack::archive::WriteArchive(archive, members);
  if (!result.error.empty()) {
    std::fprintf(stderr, "catalog-pack: %s\n", result.error.c_str());
    return kErrors;
  }
  PrintTable(result.members);
  // Past this point errors were found and --force was given: the archive exists, yet the status is
  // still kErrors, so a script can tell a forced archive from one that passed.
  if (errors == 0) return kClean;
  for (const pack::check::LeftOut& left_out : check.left_out) {
    std::fprintf(stderr, "catalog-pack: %s: not packed: %s\n",
                 pack::texts::Printable(left_out.file->path).c_str(),
                 pack::texts::Printable(left_out.why).c_str());
  }
  std::fprintf(stderr, "catalog-pack: packed despite %s (--force): %s into %s\n",
               Count(errors, "error").c_str(), Count(members.size(), "file").c_str(),
               archive.c_str());
  return kErrors;
}

int List(const pack::command::Options& options) {
  std::vector<pack::command::ListedMember> members;
  // An empty reason means success; otherwise the reason is printed and no table is.
  if (const std::string why = pack::command::ListMembers(options.operands[0], members);
      !why.empty()) {
    std::fprintf(stderr, "%s: error: %s\n", pack::texts::Printable(options.operands[0]).c_str(),
                 why.c_str());
    return kErrors;
  }
  PrintTable(members);
  return kClean;
}

int Unpack(const pack::command::Options& options) {
  const pack::command::UnpackResult result =
      pack::command::UnpackArchive(options.operands[0], options.operands[1], options.force);
  std::size_t errors = 0;
  for (const pack::texts::Diagnostic& finding : result.findings) {
    if (finding.error) ++errors;
    std::fprintf(stderr, "%s\n", finding.Format().c_str());
  }
  std::fprintf(stderr, "%s: %s unpacked into %s; %s, %s\n", options.operands[0].c_str(),
               Count(static_cast<std::size_t>(result.written), "file").c_str(),
               options.operands[1].c_str(), Count(errors, "error").c_str(),
               Count(result.findings.size() - errors, "warning").c_str());
  // Files may have been written even when this reports errors, as the summary above gives both
  // counts.
  return errors > 0 ? kErrors : kClean;
}

}  // namespace

int main(int argc, char** argv) {
  // The range starts after argv[0], so the parser sees only the arguments.
  const pack::command::Options options = pack::command::ParseCommandLine({argv + 1, argv + argc});
  // Tested before the command is looked at, so a faulty command line runs nothing.
  if (!options.error.empty()) return UsageError(options.error);
  switch (options.command) {
    case pack::command::Command::kHelp:
      std::fputs(pack::command::kUsage, stdout);
      return kClean;
    case pack::command::Command::kVersion:
      std::printf("catalog-pack %s\n", CATALOG_VERSION);
      return kClean;
    case pack::command::Command::kCheck:
      return Check(options);
    case pack::command::Command::kList:
      return List(options);
    case pack::command::Command::kUnpack:
      return Unpack(options);
    case pack::command::Command::kPack:
      break;
  }
  return Pack(options);
}
