// The catalogue checker over any set of source files, read as an author's sources are (UTF-8 or
// code page 437, any line end), or over an archive. Input: an archive (bytes 2-4 are "-lh", as in
// a member header), or files separated by a byte 30, each its name, a byte 31 and its bytes (a
// file without a byte 31 takes the next of the catalogue's own names). Every finding names one of
// the files or the catalogue, points at a line the file has, and prints as one line without
// control characters; a source that reads without findings gives, as a member turned back into an
// author's text and read again, the same lines.
#include "pack/check/catalogue_check.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "pack/texts/catalogue_source.h"
#include "pack/texts/member_text.h"
#include "pack/texts/source_text.h"

namespace {

const char* const kNames[] = {"OpenScrn.Dat", "MainScrn.Dat", "MainMenu.Dat", "Index.Dat",
                              "LETHEAD.DAT",  "GAMES.MNU",    "GAMES1.LST",   "UTILS.MNU"};
constexpr std::size_t kMostFiles = 64;
const std::string kSource = "CATALOG";
const std::string kArchive = "CATALOG.VRX";

// The source's lines; when they read without findings, also the same lines after a trip through
// the member and back to an author's text.
std::vector<std::string> ReadAndRoundTrip(const std::string& name, std::string_view bytes,
                                          std::vector<pack::texts::Diagnostic>& problems) {
  const std::size_t before = problems.size();
  const bool screen = pack::texts::IsScreenFile(name);
  const pack::texts::SourceText source =
      pack::texts::ReadSource(bytes, pack::texts::Encoding::kGuess, name, problems, screen);
  if (problems.size() != before) return source.lines;
  const pack::texts::AuthorText author =
      pack::texts::AuthorForm(pack::texts::MemberBytes(source.lines, screen), screen);
  if (author.differing_line == 0) {
    std::vector<pack::texts::Diagnostic> again_problems;
    const pack::texts::SourceText again = pack::texts::ReadSource(
        author.utf8, pack::texts::Encoding::kUtf8, name, again_problems, screen);
    fuzz::Require(again_problems.empty(), "an unpacked text reads with findings");
    fuzz::Require(pack::texts::MemberBytes(again.lines, screen) ==
                      pack::texts::MemberBytes(source.lines, screen),
                  "unpacking and packing again gives another member");
  }
  return source.lines;
}

pack::texts::Catalogue Files(std::string_view input) {
  pack::texts::Catalogue catalogue;
  catalogue.where = kSource;
  std::size_t next_name = 0;
  while (!input.empty() && catalogue.files.size() < kMostFiles) {
    const auto [record, rest] = fuzz::SplitOnce(input, '\x1e');
    const auto [given_name, bytes] = fuzz::SplitOnce(record, '\x1f');
    const bool named = record.find('\x1f') != std::string_view::npos;
    const std::string name =
        named ? std::string(given_name) : kNames[next_name++ % std::size(kNames)];
    const std::string_view text = named ? bytes : record;
    pack::texts::CatalogueFile file{name, name, {}, false, 0, {}, false, {}};
    file.lines = ReadAndRoundTrip(name, text, file.findings);
    catalogue.files.push_back(std::move(file));
    input = rest;
  }
  return catalogue;
}

void RequireWellPlaced(const pack::texts::Diagnostic& finding,
                       const std::map<std::string, std::size_t>& lines) {
  const std::string printed = finding.Format();
  const auto file = lines.find(finding.path);
  fuzz::Require(file != lines.end(), "a finding about no file: " + printed);
  fuzz::Require(finding.line >= 0 && static_cast<std::size_t>(finding.line) <= file->second,
                "a finding past the file's last line: " + printed);
  fuzz::Require(finding.column >= 0, "a finding before the first column: " + printed);
  for (const char c : printed) {
    const auto byte = static_cast<unsigned char>(c);
    fuzz::Require(byte >= 32 && byte != 127, "a finding with a control character: " + printed);
  }
}

// The archive `bytes` as the checker reads it, from a file of the scratch folder.
pack::texts::Catalogue Archive(std::string_view bytes) {
  fuzz::Scratch::Get().Clear();
  fuzz::WriteFile(kArchive, bytes);
  return pack::texts::LoadArchive(kArchive);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::Bytes(data, size);
  const bool archive = input.size() > 4 && input.substr(2, 3) == "-lh";
  const pack::texts::Catalogue catalogue = archive ? Archive(input) : Files(input);
  // The most lines a file of each name has (names may repeat); a source that ends with a line
  // end has one more place a finding may point at.
  std::map<std::string, std::size_t> lines{{catalogue.where, 0}};
  for (const pack::texts::CatalogueFile& file : catalogue.files) {
    std::size_t& most = lines[file.path];
    most = std::max(most, file.lines.size() + 1);
  }
  for (const pack::texts::CatalogueFile& file : catalogue.files) {
    for (const pack::texts::Diagnostic& finding : file.findings) RequireWellPlaced(finding, lines);
  }
  for (const pack::texts::Diagnostic& finding : catalogue.problems) {
    RequireWellPlaced(finding, lines);
  }
  for (const pack::texts::Diagnostic& finding : pack::check::CheckCatalogue(catalogue).findings) {
    RequireWellPlaced(finding, lines);
  }
  return 0;
}
