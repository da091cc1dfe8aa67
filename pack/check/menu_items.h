// One menu line as the program reads it, and the mistakes an author makes around what it means:
// which file it names (columns 27-38, the blanks after the name dropped), a file name written
// outside those columns or running past them, and text that almost makes an item special.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

namespace pack::check {

struct NamedFile {
  enum class Where {
    kNowhere,    // the line names no file, and no file of the catalogue stands in it
    kInColumns,  // `name` stands in columns 27-38
    kMisplaced,  // a file of the catalogue, `written`, starts in `column` instead of 27
    kRunsOn,     // `written` starts in column 27 and runs past 38; the program reads `name`
  };
  Where where = Where::kNowhere;
  std::string_view name;     // what the program reads in columns 27-38
  std::string_view written;  // the name as written, for kMisplaced and kRunsOn
  int column = 0;            // where `written` starts
};

// What `line` names; `is_file` tells whether a name is a file of the catalogue.
NamedFile ReadNamedFile(std::string_view line,
                        const std::function<bool(std::string_view)>& is_file);

// The main-menu item that `line` almost is (in other letter case, or with blanks around it), if
// any; nothing when it is one exactly or is none.
std::optional<std::string_view> AlmostFixedItem(std::string_view line);

// True when `line` does not begin with `prefix` but would after dropping leading blanks and
// ignoring letter case.
bool AlmostBegins(std::string_view line, std::string_view prefix);

// Characters shown of an item that names no file: the line without its trailing blanks.
std::size_t VisibleLength(std::string_view line);

// True for a name of the form the program's disk operating system takes: 1-8 characters, then
// optionally a point and 1-3 characters.
bool Is83Name(std::string_view name);

}  // namespace pack::check
