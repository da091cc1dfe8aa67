// The catalogue program: runs on the real terminal, in the current directory or in the folder of
// the catalogue the command line names.
#include <clocale>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/terminal/terminfo_terminal.h"
#include "shell/application.h"
#include "shell/catalogue_place.h"
#include "shell/command_line.h"
#include "shell/working_folder.h"

int main(int argc, char** argv) {
  const shell::CommandLineAnswer answer = shell::ReadCommandLine(argc, argv);
  if (!answer.run) {
    std::fputs(answer.output.c_str(), stdout);
    std::fputs(answer.error.c_str(), stderr);
    return answer.exit_code;
  }
  const shell::CataloguePlace place = shell::GoToCatalogue(answer.catalogue);
  if (!place.usable) {
    std::fputs(place.error.c_str(), stderr);
    return shell::kUnusableCatalogue;
  }
  // Only the character type matters here: it tells whether the terminal takes UTF-8.
  std::setlocale(LC_CTYPE, "");
  // One program per folder, on a catalogue it can read, in a folder it can write: claimed before a
  // file is touched or the screen drawn.
  platform::FolderLock folder_lock;
  const std::string refusal = shell::ClaimWorkingFolder(folder_lock, place.archive);
  if (!refusal.empty()) {
    std::fprintf(stderr, "%s\n", refusal.c_str());
    return 1;
  }
  try {
    platform::TerminfoTerminal terminal;
    return shell::RunProgram(terminal, place.archive);
  } catch (const std::runtime_error& error) {
    // No terminal to run on: standard input or output is not one, TERM names none, or the
    // terminal cannot be used.
    std::fprintf(stderr, "catalog: %s\n", error.what());
    return 1;
  }
}
