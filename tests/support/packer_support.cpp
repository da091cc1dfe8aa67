// Helpers for tests of catalog-pack.
#include "support/packer_support.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/archive/archive_reader.h"
#include "support/test_support.h"

namespace testing_support {

// Runs the packer through the shell, lays out catalogues for it and reads archives back. A map
// from GoodCatalogue goes to disk through WriteFolder, RunCommand runs the line that Packer
// builds, and MembersOf returns an archive as the same kind of map, so the two can be compared. A
// command that cannot be started or ends by a signal has status -1.
CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char chunk[4096];
  std::size_t got;
  while ((got = fread(chunk, 1, sizeof chunk, pipe)) > 0) result.output.append(chunk, got);
  // The output is read to its end first: a command that writes more than the pipe holds would
  // otherwise block or lose its reader.
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Packer(const std::string& arguments) {
  return "'" + std::string(BINARY_DIR) + "/catalog-pack' " + arguments;
}

// "Games" gets 21 spaces, which puts the file name at column 27. The text may have at most 26
// characters: the subtraction is unsigned, so a longer one asks for a huge string and throws.
std::string Item(const std::string& text, const std::string& file) {
  return text + std::string(26 - text.size(), ' ') + file;
}

std::string Lf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

std::vector<std::string> Lines(std::size_t count, const std::string& text) {
  return std::vector<std::string>(count, text);
}

// Its 69 characters are one more than the 68 that fill an order line.
const std::string kListingLine =
    "PACMAN    A maze game with ghosts, power pills and four mazes   $5.00";

std::string ShortLinesWarning(const std::string& path, int line, int length) {
  return path + ":" + std::to_string(line) + ":" + std::to_string(length + 1) +
         ": warning: the longest line has " + std::to_string(length) +
         (length == 1 ? " character" : " characters") +
         ", so F3 puts the pointer (code 27, an escape to a printer) and the frame on the order "
         "after each line; lines of 68 characters or more fill an order line";
}

std::map<std::string, std::string> GoodCatalogue() {
  return {
      {"OpenScrn.Dat", CrLf({"Welcome"})},
      {"MainScrn.Dat", CrLf({"Main screen"})},
      {"MainMenu.Dat",
       CrLf({"Main Menu", "Index of programs", Item("Games", "GAMES.MNU"), "Start a New Order",
             "Review Your Order", "Print Order Form", "Quit"})},
      {"GAMES.MNU", CrLf({"Games", Item("Arcade games", "GAMES1.LST"), "Return to main menu"})},
      {"GAMES1.LST", CrLf({kListingLine})},
      {"Index.Dat", CrLf({kListingLine})},
      {"LETHEAD.DAT", CrLf({"Our address"})},
  };
}

void WriteFolder(const std::string& folder, const std::map<std::string, std::string>& files) {
  // Files of an earlier call must not mix with the new set.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  for (const auto& [name, content] : files) WriteFile(folder + "/" + name, content);
}

std::map<std::string, std::string> MembersOf(const std::string& archive) {
  std::map<std::string, std::string> members;
  platform::ArchiveReader reader;
  if (!reader.Open(archive)) throw std::runtime_error("cannot open " + archive);
  while (reader.NextFile()) {
    std::string bytes;
    if (reader.ReadData(bytes) != platform::MemberData::kRead) {
      throw std::runtime_error("cannot read a member of " + archive);
    }
    // Of two members with the same name, the later one's bytes stay.
    members[std::string(reader.FileName())] = bytes;
  }
  return members;
}

}  // namespace testing_support
