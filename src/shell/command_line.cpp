// The answers to --help and --version, and the one-line error for any other argument.
#include "shell/command_line.h"

#include <string_view>

namespace shell {

namespace {

constexpr int kUsageError = 2;

constexpr std::string_view kUsage =
    "Usage: catalog [--help | --version]\n"
    "\n"
    "Browses the software catalogue CATALOG.VRX in the current folder on a terminal\n"
    "of at least 80 x 25, takes the listings marked with F3 into an order and prints\n"
    "the order letter. The program reads no other arguments.\n"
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
    "catalogue; 2 after a wrong argument; 255 after Ctrl+C or when the terminal goes\n"
    "away; the error code after a run-time error (160: the printer failed).\n"
    "\n"
    "See catalog(1).\n";

}  // namespace

CommandLineAnswer ReadCommandLine(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return {false, 0, std::string(kUsage), ""};
    if (argument == "--version") return {false, 0, "catalog " CATALOG_VERSION "\n", ""};
    return {false, kUsageError, "",
            "catalog: unknown argument \"" + std::string(argument) +
                "\" (catalog --help shows the usage)\n"};
  }
  return {};
}

}  // namespace shell
