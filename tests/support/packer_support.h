// Helpers for tests of catalog-pack: running it, and a small catalogue that passes its check.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct CommandResult {
  int status = -1;
  std::string output;  // standard output, and standard error where the command sends it there
};

// Runs `command` through the shell.
CommandResult RunCommand(const std::string& command);

// catalog-pack as built, quoted for the shell, followed by `arguments`.
std::string Packer(const std::string& arguments);

// A menu line: `text` in columns 1-26, `file` from column 27.
std::string Item(const std::string& text, const std::string& file);

// Lines joined with LF after each, as an author's editor writes them.
std::string Lf(const std::vector<std::string>& lines);

// `count` copies of `text`.
std::vector<std::string> Lines(std::size_t count, const std::string& text);

// A listing line long enough to fill an order line, as F3 puts it on the order.
extern const std::string kListingLine;

// The warning for a listing whose longest line, line `line` of `path`, has `length` characters
// (fewer than 68): F3 puts the pointer and the frame on the order.
std::string ShortLinesWarning(const std::string& path, int line, int length);

// A catalogue of every fixed file, one category menu and one listing, CR LF line ends.
std::map<std::string, std::string> GoodCatalogue();
// GoodCatalogue with `changes` (pairs of a name and a content) made: each replaces or adds a
// file; the content "-" removes one.
template <typename Changes>
std::map<std::string, std::string> GoodCatalogueWith(const Changes& changes) {
  std::map<std::string, std::string> files = GoodCatalogue();
  for (const auto& [name, content] : changes) {
    if (content == "-") {
      files.erase(name);
    } else {
      files[name] = content;
    }
  }
  return files;
}

// Writes the files into `folder`, made anew.
void WriteFolder(const std::string& folder, const std::map<std::string, std::string>& files);

// The members of the archive, name and bytes, read with the program's archive reader.
std::map<std::string, std::string> MembersOf(const std::string& archive);

}  // namespace testing_support
