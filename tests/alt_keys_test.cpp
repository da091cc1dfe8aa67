// A key typed with Alt, run headless as a whole program: no screen of the program has a use for
// one, so the menus, a listing, the "/" prompt and the found lines stay as they were and go on
// with the next key.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/key_codes.h"
#include "platform/screen/screen.h"
#include "support/test_support.h"

namespace {

using testing_support::CrLf;
using testing_support::MenuLine;
using testing_support::RunWholeProgram;
using testing_support::TempFolder;
using testing_support::WriteCatalogArchive;

constexpr std::uint8_t kDown = platform::kScanDown, kEnd = platform::kScanEnd;
constexpr std::uint8_t kEsc = platform::kCharEsc;

// Alt with a letter of the listing's lines, with the menus' leaving key's letter and with a digit.
const std::uint8_t kAltKeys[] = {platform::AltScanOf('x'), platform::AltScanOf('l'),
                                 platform::AltScanOf('q'), platform::AltScanOf('1')};

TEST(AltKeys, LeaveNoScreenAndTypeNothing) {
  TempFolder folder;
  WriteCatalogArchive({
      {"OpenScrn.Dat", "opening\r\n"},
      {"MainScrn.Dat", "main\r\n"},
      {"MainMenu.Dat", CrLf({"MAIN", "Index of programs", MenuLine("Games", "GAMES.MNU"), "Quit"})},
      {"GAMES.MNU", CrLf({"GAMES", MenuLine("Long", "LONG.LST"), "Return"})},
      {"LONG.LST", CrLf({"Line one", "Line two with a needle", "Line three", "Last needle"})},
      {"Index.Dat", CrLf({"Index of everything"})},
  });
  platform::ScriptedTerminal terminal;
  std::vector<std::size_t> alt_at;  // the waits that read a key with Alt
  const auto alt_keys = [&terminal, &alt_at] {
    for (const std::uint8_t scan : kAltKeys) {
      alt_at.push_back(terminal.EventsLeft());
      terminal.Extended(scan);
    }
  };
  terminal.Enter();                  // the opening screen
  alt_keys();                        // the main menu
  terminal.Extended(kDown).Enter();  // "Games"
  alt_keys();                        // the category menu
  terminal.Enter();                  // "Long"
  alt_keys();                        // the listing
  terminal.Key('/');                 // the prompt
  alt_keys();                        //
  terminal.Type("needle").Enter();   // the found lines
  alt_keys();                        //
  terminal.Key(kEsc).Key(kEsc);      // back to the listing, then the category menu
  terminal.Extended(kEnd).Enter();   // "Return"
  terminal.Extended(kEnd).Enter();   // "Quit"
  const std::size_t keys = terminal.EventsLeft();
  EXPECT_EQ(RunWholeProgram(terminal), 0);
  EXPECT_EQ(terminal.EventsLeft(), 0u);

  const auto& waits = terminal.Waits();
  ASSERT_EQ(waits.size(), keys) << "one wait for each key";
  for (const std::size_t at : alt_at) {
    ASSERT_LT(at + 1, waits.size());
    EXPECT_EQ(waits[at + 1].cells, waits[at].cells) << "the key with Alt at wait " << at;
  }
  const platform::VirtualScreen& found = waits[alt_at[16]];
  EXPECT_NE(found.RowText(1).find("\"needle\": 2 lines found"), std::string::npos)
      << found.RowText(1);
}

}  // namespace
