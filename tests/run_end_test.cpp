// However a run ends early (the break key, the terminal gone), the catalogue texts it extracted
// are removed as "Quit" removes them, and the order file stays. Run headless as a whole program
// on a packed catalogue.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/key_codes.h"
#include "support/test_support.h"

namespace {

using testing_support::CrLf;
using testing_support::FolderEntries;
using testing_support::MenuLine;
using testing_support::PrintTo;
using testing_support::RunWholeProgram;
using testing_support::TempFolder;
using testing_support::WriteCatalogArchive;
using testing_support::WriteFile;

testing_support::Members Catalogue() {
  return {
      {"OpenScrn.Dat", "opening\r\n"},
      {"MainScrn.Dat", "main\r\n"},
      {"MainMenu.Dat", CrLf({"MAIN", "Index of programs", MenuLine("Games", "GAMES.MNU"),
                             "Start a New Order", "Print Order Form", "Quit"})},
      {"GAMES.MNU", CrLf({"GAMES", MenuLine("Arcade", "ARCADE.LST"), "Return"})},
      {"ARCADE.LST", CrLf({"#101  MAZERUN   A maze game", "#102  STACKER   Falling blocks"})},
      {"Index.Dat", CrLf({"#101  MAZERUN   A maze game"})},
      {"LETHEAD.DAT", CrLf({"Vendor, 1 Main Street"})},
  };
}

struct EndCase {
  const char* name;
  // Files in the folder besides the archive before the run.
  std::vector<std::pair<std::string, std::string>> kept;
  std::function<void(platform::ScriptedTerminal&)> keys;  // a dry queue is the terminal gone
  std::vector<std::string> left;
};

void Down(platform::ScriptedTerminal& terminal, int times) {
  for (int i = 0; i < times; ++i) terminal.Extended(platform::kScanDown);
}

std::vector<EndCase> Cases() {
  using T = platform::ScriptedTerminal;
  return {
      {"BreakAtTheOpeningScreen", {}, [](T& t) { t.Break(); }, {"CATALOG.VRX"}},
      {"BreakInTheMainMenu", {}, [](T& t) { t.Enter().Break(); }, {"CATALOG.VRX"}},
      {"BreakInACategorysListing",
       {},
       [](T& t) {
         t.Enter();
         Down(t, 1);
         t.Enter().Enter().Break();
       },
       {"CATALOG.VRX"}},
      {"TerminalGoneInAListingAfterF3",
       {},
       [](T& t) {
         t.Enter();
         Down(t, 1);
         t.Enter().Enter().Extended(platform::kScanF3);
       },
       {"CATALOG.VRX", "ORDER.DAT"}},
      {"TerminalGoneInTheIndex", {}, [](T& t) { t.Enter().Enter(); }, {"CATALOG.VRX"}},
      {"BreakAtThePrinterNoticeOfANewOrder",
       {},
       [](T& t) {
         t.Enter();
         Down(t, 2);
         t.Enter();  // "Start a New Order": the letterhead is extracted, the order started
         Down(t, 3);
         t.Enter().Break();  // "Print Order Form": the printer is not ready
       },
       {"CATALOG.VRX", "ORDER.DAT"}},
      {"ALetterheadNotExtractedByTheRunStays",
       {{"Lethead.Dat", "kept\r\n"}, {"ORDER.DAT", ""}},
       [](T& t) { t.Enter().Break(); },
       {"CATALOG.VRX", "Lethead.Dat", "ORDER.DAT"}},
  };
}

class RunEnd : public testing::TestWithParam<EndCase> {};

TEST_P(RunEnd, LeavesOnlyTheOrderAndWhatWasThereBefore) {
  const EndCase& c = GetParam();
  TempFolder folder;
  WriteCatalogArchive(Catalogue());
  for (const auto& [name, content] : c.kept) WriteFile(name, content);
  // A printer that is never ready: its folder does not exist.
  setenv("CATALOG_PRINTER", ("file:" + folder.Path() + "/missing/printer.out").c_str(), 1);
  platform::ScriptedTerminal terminal;
  c.keys(terminal);
  EXPECT_EQ(RunWholeProgram(terminal), 255);
  EXPECT_EQ(terminal.EventsLeft(), 0u);
  EXPECT_EQ(FolderEntries(), c.left);
  unsetenv("CATALOG_PRINTER");
}

INSTANTIATE_TEST_SUITE_P(EarlyEnds, RunEnd, testing::ValuesIn(Cases()),
                         testing_support::CaseName());

}  // namespace
