// Category menus, run headless as a whole program on a packed catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/file_menu.h"
#include "platform/screen/screen.h"
#include "support/test_support.h"

namespace {

using platform::VirtualScreen;
using testing_support::CrLf;
using testing_support::FolderEntries;
using testing_support::Members;
using testing_support::MenuLine;
using testing_support::RunWholeProgram;
using testing_support::TempFolder;
using testing_support::WriteCatalogArchive;

constexpr std::uint8_t kDown = platform::kScanDown, kEnd = platform::kScanEnd;

Members Catalogue(const std::vector<std::string>& category_items) {
  std::vector<std::string> category = {"GAMES"};
  category.insert(category.end(), category_items.begin(), category_items.end());
  return {
      {"OpenScrn.Dat", "opening\r\n"},
      {"MainScrn.Dat", "main\r\n"},
      {"MainMenu.Dat", CrLf({"MAIN", MenuLine("Games", "GAMES.MNU   "), "Quit"})},
      {"GAMES.MNU", CrLf(category)},
      {"ONE.LST", CrLf({"Program one", "second line"})},
      {"TWO.LST", CrLf({"Program two"})},
  };
}

// The item text on the screen row of item `number` of a menu at the top left.
std::string ItemShown(const VirtualScreen& screen, int number) {
  std::string text = screen.RowText(3 + number, 3, 28);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool ShowsListing(const VirtualScreen& screen, const std::string& first_line) {
  return screen.RowText(2, 5, 4 + static_cast<int>(first_line.size())) == first_line &&
         screen.RowText(20, 26, 56) == "Press F1 key for a help screen.";
}

TEST(CategoryMenu, APickedListingIsVisitedAndTheMenuComesBackOnItsFirstItem) {
  TempFolder folder;
  WriteCatalogArchive(Catalogue({MenuLine("First", "ONE.LST"), MenuLine("Second", "TWO.LST    "),
                                 "Return to the main menu"}));
  platform::ScriptedTerminal terminal;
  terminal.Enter().Enter();          // opening screen; "Games"
  terminal.Extended(kDown).Enter();  // "Second"
  terminal.Key(platform::kCharEsc);  // leave the listing
  terminal.Extended(kEnd).Enter();   // "Return to the main menu"
  terminal.Extended(kDown).Enter();  // "Quit"
  EXPECT_EQ(RunWholeProgram(terminal), 0);
  const auto& waits = terminal.Waits();
  ASSERT_EQ(waits.size(), 9u);
  EXPECT_EQ(ItemShown(waits[2], 1), "First");
  EXPECT_TRUE(ShowsListing(waits[4], "Program two"));
  EXPECT_EQ(waits[5].At(2, 4).attr, 0x70) << "back on the first item after the visit";
  EXPECT_EQ(ItemShown(waits[7], 1), "Games") << "the main menu is back";
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"CATALOG.VRX"});
}

struct PickCase {
  const char* what;
  std::string line;
  bool ends_menu;
};

TEST(CategoryMenu, OnlyReturnEndsItAndLinesWithoutANameDoNothing) {
  const std::vector<PickCase> cases = {
      {"Return", "Return", true},
      {"Return with more text", "Returning home", true},
      {"a blank in column 27", MenuLine("Nothing here", " ONE.LST"), false},
      {"shorter than 27", "Short line", false},
      {"empty", "", false},
      {"blank before Return", " Return", false},
      {"small letters", "return", false},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteCatalogArchive(Catalogue({c.line, "Return"}));
    platform::ScriptedTerminal terminal;
    terminal.Enter().Enter().Enter();  // opening screen; "Games"; the line under test
    const int code = RunWholeProgram(terminal);
    EXPECT_EQ(code, 255) << c.what;
    const auto& waits = terminal.Waits();
    ASSERT_EQ(waits.size(), 4u) << c.what;
    if (c.ends_menu) {
      EXPECT_EQ(ItemShown(waits[3], 1), "Games") << c.what << ": the main menu is back";
    } else {
      EXPECT_EQ(waits[3].RowText(2, 2, 6), "GAMES") << c.what << ": the category menu again";
      EXPECT_EQ(waits[3].At(2, 4).attr, 0x70) << c.what;
    }
  }
}

TEST(CategoryMenu, EscEndsItLikeReturn) {
  for (std::uint8_t key : {platform::kCharEsc, platform::kCharCtrlEnter}) {
    TempFolder folder;
    WriteCatalogArchive(Catalogue({MenuLine("First", "ONE.LST"), "Return"}));
    platform::ScriptedTerminal terminal;
    std::vector<std::string> entries;
    terminal.Enter().Enter().Key(key).AtEachWait([&entries] { entries = FolderEntries(); });
    RunWholeProgram(terminal);
    const auto& waits = terminal.Waits();
    ASSERT_EQ(waits.size(), 4u);
    EXPECT_EQ(ItemShown(waits[3], 1), "Games") << int(key);
    EXPECT_EQ(entries, (std::vector<std::string>{"CATALOG.VRX", "MainMenu.Dat", "MainScrn.Dat"}))
        << "the category menu file is deleted";
  }
}

// A category menu left without a pick ends as "Return" does, also for what the main menu does
// next: Esc or Ctrl+Enter there shows the main menu again, and never opens the listing last
// picked in the category as a menu.
TEST(CategoryMenu, EscInTheMainMenuAfterACategoryLeftWithoutAPickShowsTheMainMenu) {
  for (std::uint8_t key : {platform::kCharEsc, platform::kCharCtrlEnter}) {
    for (const bool visited : {true, false}) {
      SCOPED_TRACE(std::to_string(key) + (visited ? " after a listing" : " without one"));
      TempFolder folder;
      WriteCatalogArchive(Catalogue({MenuLine("First", "ONE.LST"), "Return"}));
      platform::ScriptedTerminal terminal;
      terminal.Enter().Enter();                               // the opening screen; "Games"
      if (visited) terminal.Enter().Key(platform::kCharEsc);  // "First", and out of it
      terminal.Key(platform::kCharCtrlEnter);                 // the category menu, no pick
      terminal.Key(key);                                      // the main menu, no pick
      terminal.Extended(kDown).Enter();                       // "Quit"
      EXPECT_EQ(RunWholeProgram(terminal), 0);
      EXPECT_EQ(terminal.EventsLeft(), 0u);
      const auto& waits = terminal.Waits();
      ASSERT_GE(waits.size(), 3u);
      const VirtualScreen& again = waits[waits.size() - 2];
      EXPECT_EQ(again.RowText(2, 2, 5), "MAIN") << again.ToString();
      EXPECT_EQ(ItemShown(again, 1), "Games");
      for (const VirtualScreen& screen : waits) {
        EXPECT_NE(screen.RowText(2, 2, 12), "Program one") << "the listing shown as a menu";
      }
    }
  }
}

TEST(CategoryMenu, AMissingCategoryMenuShowsItsMessagesAndTheMainMenuComesBack) {
  TempFolder folder;
  Members members = Catalogue({MenuLine("First", "ONE.LST"), "Return"});
  members.erase(members.begin() + 3);  // GAMES.MNU
  WriteCatalogArchive(members);
  platform::ScriptedTerminal terminal;
  std::vector<std::string> entries;
  terminal.Enter().Enter().AtEachWait([&entries] { entries = FolderEntries(); });
  RunWholeProgram(terminal);
  const auto& waits = terminal.Waits();
  ASSERT_EQ(waits.size(), 3u);
  EXPECT_EQ(ItemShown(waits[2], 1), "Games");
  EXPECT_EQ(terminal.WaitTimes()[2] - terminal.WaitTimes()[1], 7000) << "one round of messages";
  EXPECT_EQ(entries, (std::vector<std::string>{"CATALOG.VRX", "MainMenu.Dat", "MainScrn.Dat"}))
      << "nothing else was extracted";
}

}  // namespace
