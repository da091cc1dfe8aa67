// The catalogue checker over any set of files. Input: files separated by a byte 30, each its name,
// a byte 31 and its bytes (a file without a byte 31 takes the next of the catalogue's own names).
// Every finding names one of the files or the catalogue, points at a line the file has, and prints
// as one line without control characters.
#include "catalogue_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "line_model.h"

namespace {

const char* const kNames[] = {"OpenScrn.Dat", "MainScrn.Dat", "MainMenu.Dat", "Index.Dat",
                              "LETHEAD.DAT",  "GAMES.MNU",    "GAMES1.LST",   "UTILS.MNU"};
constexpr std::size_t kMostFiles = 64;
const std::string kSource = "CATALOG.VRX";

std::vector<pack::CatalogueFile> Files(std::string_view input) {
  std::vector<pack::CatalogueFile> files;
  std::size_t next_name = 0;
  while (!input.empty() && files.size() < kMostFiles) {
    const auto [record, rest] = fuzz::SplitOnce(input, '\x1e');
    const auto [name, bytes] = fuzz::SplitOnce(record, '\x1f');
    if (bytes.empty() && record.find('\x1f') == std::string_view::npos) {
      files.push_back({kNames[next_name++ % std::size(kNames)], std::string(record)});
    } else {
      files.push_back({std::string(name), std::string(bytes)});
    }
    input = rest;
  }
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<pack::CatalogueFile> files = Files(fuzz::Bytes(data, size));
  // The most lines a file of each name has (names may repeat).
  std::map<std::string, std::size_t> lines{{kSource, 0}};
  for (const pack::CatalogueFile& file : files) {
    std::size_t& most = lines[file.name];
    most = std::max(most, fuzz::ModelLines(file.bytes, std::string::npos).size());
  }
  for (const pack::Diagnostic& finding : pack::CheckCatalogue(files, kSource)) {
    const std::string printed = finding.Format();
    const auto file = lines.find(finding.file);
    fuzz::Require(file != lines.end(), "a finding about no file: " + printed);
    fuzz::Require(finding.line >= 0 && static_cast<std::size_t>(finding.line) <= file->second,
                  "a finding past the file's last line: " + printed);
    for (const char c : printed) {
      const auto byte = static_cast<unsigned char>(c);
      fuzz::Require(byte >= 32 && byte != 127, "a finding with a control character: " + printed);
    }
  }
  return 0;
}
