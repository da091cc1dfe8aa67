// Parses catalog-pack's command line.
#include "pack/command/command_line.h"

#include <string_view>

namespace pack::command {

// Must be kept in step with ParseCommandLine by hand. The parser also takes spellings not listed
// here: -h, utf-8, latin-1, iso-8859-1 and windows-1252.
const char kUsage[] =
    "usage: catalog-pack [OPTION]... ARCHIVE FOLDER   check the catalogue in FOLDER, then pack\n"
    "                                                 the files its menus reach into ARCHIVE\n"
    "       catalog-pack [OPTION]... ARCHIVE FILE...  check the named files, then pack them\n"
    "       catalog-pack [OPTION]... --check FOLDER|ARCHIVE\n"
    "                                                 check a catalogue without packing it\n"
    "       catalog-pack --list ARCHIVE               list the members with sizes and methods\n"
    "       catalog-pack [--force] --unpack ARCHIVE FOLDER\n"
    "                                                 write the members into FOLDER as UTF-8\n"
    "                                                 texts with LF line ends, each screen as\n"
    "                                                 the rows it shows\n"
    "\n"
    "Source files may be UTF-8, code page 437, Latin-1 or cp1252 with LF, CR LF or CR line\n"
    "ends; they are packed as code page 437 with CR LF, screen lines padded to 80 columns, and\n"
    "the members packed are listed on standard output. Findings go to standard\n"
    "error as FILE:LINE:COLUMN: error: TEXT (or warning:), FILE: alone when they concern a\n"
    "whole file. An error is a catalogue that cannot work or cannot be stored as written; a\n"
    "warning, one that works but shows something other than was probably meant. Exit status:\n"
    "0 no errors, 1 errors, 2 wrong usage.\n"
    "\n"
    "options:\n"
    "  --encoding utf8|cp437|latin1|cp1252\n"
    "                         read every source file so (default: UTF-8 when the file is valid\n"
    "                         UTF-8 with a character beyond ASCII, else code page 437, with a\n"
    "                         warning when the file has bytes beyond ASCII)\n"
    "  --force                pack even when the check finds errors; with --unpack, replace\n"
    "                         files of the folder that have a member's name\n"
    "  --strict               treat warnings as errors\n"
    "  --help                 print this help and exit\n"
    "  --version              print the version and exit\n";

namespace {

// Both bounds are inclusive.
struct Arity {
  std::size_t least;
  std::size_t most;
};

Arity OperandsOf(Command command) {
  switch (command) {
    case Command::kPack:
      // -1 as a size_t is the largest value there is, so the number of files has no upper limit.
      return {2, static_cast<std::size_t>(-1)};
    case Command::kCheck:
    case Command::kList:
      return {1, 1};
    case Command::kUnpack:
      return {2, 2};
    case Command::kHelp:
    case Command::kVersion:
      break;
  }
  // ParseCommandLine returns for help and version before it counts operands, so these bounds are
  // not used there.
  return {0, 0};
}

}  // namespace

// Reads the arguments from left to right, then checks what depends on them all together. A failure
// is told through `error`, which is empty when the command line is good; the other fields are then
// not to be relied on.
Options ParseCommandLine(const std::vector<std::string>& arguments) {
  Options options;
  bool chosen = false;  // a command option was given
  bool options_end = false;
  const auto choose = [&](Command command) {
    // Giving the same command option twice is refused too, as `chosen` does not remember which one
    // it was.
    if (chosen) options.error = "only one of --check, --list and --unpack may be given";
    options.command = command;
    chosen = true;
  };
  // The first error ends the loop, so a later argument cannot replace its message.
  for (std::size_t i = 0; i < arguments.size() && options.error.empty(); ++i) {
    const std::string& argument = arguments[i];
    // A lone "-" is an operand. After "--" everything is, so a file whose name begins with "-" can
    // be given.
    if (options_end || !argument.starts_with("-") || argument == "-") {
      options.operands.push_back(argument);
    } else if (argument == "--") {
      options_end = true;
    } else if (argument == "--help" || argument == "-h") {
      // Help wins over what was read before it, even another command, and skips the checks below.
      // An error in an earlier argument has already ended the loop, though.
      options.command = Command::kHelp;
      return options;
    } else if (argument == "--version") {
      options.command = Command::kVersion;
      return options;
    } else if (argument == "--check") {
      choose(Command::kCheck);
    } else if (argument == "--list") {
      choose(Command::kList);
    } else if (argument == "--unpack") {
      choose(Command::kUnpack);
    } else if (argument == "--force") {
      options.force = true;
    } else if (argument == "--strict") {
      options.strict = true;
    } else if (argument == "--encoding" || argument.starts_with("--encoding=")) {
      std::string value;
      if (argument == "--encoding") {
        if (i + 1 == arguments.size()) {
          options.error = "--encoding needs utf8, cp437, latin1 or cp1252";
          // Leaves the loop at once; going on with the empty value would replace this message with
          // the one for an unknown encoding.
          break;
        }
        // The next argument is taken as the value whatever it looks like: in "--encoding --force"
        // the value is --force, which is reported as an unknown encoding. The increment keeps the
        // loop from reading it again.
        value = arguments[++i];
      } else {
        // "--encoding=" with nothing after it gives an empty value, which ends as an unknown
        // encoding. When the option is repeated, the last one counts.
        value = argument.substr(std::string_view("--encoding=").size());
      }
      if (value == "utf8" || value == "utf-8") {
        options.encoding = texts::Encoding::kUtf8;
      } else if (value == "cp437") {
        options.encoding = texts::Encoding::kCp437;
      } else if (value == "latin1" || value == "latin-1" || value == "iso-8859-1") {
        options.encoding = texts::Encoding::kLatin1;
      } else if (value == "cp1252" || value == "windows-1252") {
        options.encoding = texts::Encoding::kCp1252;
      } else {
        options.error = "unknown encoding " + value + " (utf8, cp437, latin1 or cp1252)";
      }
    } else {
      options.error = "unknown option " + argument;
    }
  }
  if (!options.error.empty()) return options;
  // Checked only after the loop because options may come in any order: --force may stand before
  // the --check that rules it out.
  if (options.force && options.command != Command::kPack && options.command != Command::kUnpack) {
    options.error = "--force applies only to packing and --unpack";
  } else if ((options.strict || options.encoding != texts::Encoding::kGuess) &&
             (options.command == Command::kList || options.command == Command::kUnpack)) {
    options.error = "--strict and --encoding apply only to checking and packing";
  } else {
    const Arity arity = OperandsOf(options.command);
    // Packing with an archive but no folder or file has 1 operand, below the least of 2, and is
    // refused; --list with two archives is above its most of 1.
    if (options.operands.size() < arity.least || options.operands.size() > arity.most) {
      options.error = "wrong number of operands";
    }
  }
  return options;
}

}  // namespace pack::command
