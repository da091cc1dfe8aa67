// The answers to --help and --version, the catalogue named, and the one-line error for any other
// argument.
#include "shell/command_line.h"

#include <string_view>

namespace shell {

namespace {

constexpr int kUsageError = 2;

// The screen size, archive name and exit codes are written out here as plain text, so a change to
// the constants behind them has to be repeated by hand.
constexpr std::string_view kUsage =
    "Usage: catalog [CATALOGUE]\n"
    "       catalog --help | --version\n"
    "\n"
    "Browses a software catalogue on a terminal of at least 80 x 25, takes the\n"
    "listings marked with F3 into an order and prints the order letter. \"/\" in a\n"
    "menu or a listing finds a text in every listing of the catalogue.\n"
    "\n"
    "CATALOGUE is a folder (the program works there and reads its CATALOG.VRX) or an\n"
    "archive file of any name (the program works in the folder that holds it and\n"
    "reads that archive). Without it the program works in the current folder and\n"
    "reads its CATALOG.VRX.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Environment:\n"
    "  CATALOG_PRINTER  where the letter goes: cups:NAME (a print server queue),\n"
    "                   /dev/NAME (a printer device) or file:PATH (appended to);\n"
    "                   unset or empty: the print server's default printer\n"
    "  ESCDELAY         how long a lone Esc waits for the rest of a key, in ms\n"
    "  TERM             the terminal's type (its terminfo entry)\n"
    "\n"
    "Exit status: 0 after Quit; 1 without a terminal to run on or without a\n"
    "catalogue; 2 after a wrong argument or a CATALOGUE that is neither a folder\n"
    "nor a file; 255 after Ctrl+C or when the terminal goes away; the error code\n"
    "after a run-time error (160: the printer failed).\n"
    "\n"
    "See catalog(1).\n";

// The values follow the field order of CommandLineAnswer. The catalogue goes back empty even when
// an earlier argument had named one.
CommandLineAnswer UsageError(const std::string& text) {
  return {false, kUsageError, "", "catalog: " + text + " (catalog --help shows the usage)\n", ""};
}

}  // namespace

// The first argument that settles the answer ends the reading: "a --help" shows the help, but "a b
// --help" is an error, because b is refused before --help is reached. Without arguments the
// default answer comes back: run, with no catalogue named.
CommandLineAnswer ReadCommandLine(int argc, const char* const* argv) {
  CommandLineAnswer answer;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help") return {false, 0, std::string(kUsage), "", ""};
    // The version is joined to its neighbours as adjacent literals, so CATALOG_VERSION must expand
    // to a string literal.
    if (argument == "--version") return {false, 0, "catalog " CATALOG_VERSION "\n", "", ""};
    // A folder whose name begins with "-" is named as "./-NAME".
    if (argument.empty() || argument.starts_with('-')) {
      return UsageError("unknown argument \"" + argument + "\"");
    }
    // An empty catalogue means none was named yet. This holds because an empty argument has
    // already been refused above.
    if (!answer.catalogue.empty()) {
      return UsageError("one catalogue at a time (\"" + answer.catalogue + "\", then \"" +
                        argument + "\")");
    }
    // Only the argument's form is checked here; whether the path exists and can be used is found
    // out by GoToCatalogue.
    answer.catalogue = argument;
  }
  return answer;
}

}  // namespace shell
