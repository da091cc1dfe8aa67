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
using testing_support::PrintTo;
using testing_support::ReadFile;
using testing_support::RunWholeProgram;
using testing_support::TempFolder;
using testing_support::WriteCatalogArchive;
using testing_support::WriteFile;

using Files = std::vector<std::pair<std::string, std::string>>;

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

// A category item that names a file the run holds, or one of the program's own files: the run
// removes only what it extracted, extracts nothing over the order file or the archive (an item
// naming them shows the missing-file window), and a visit takes away neither the main menu nor
// the open category menu, so the run goes on as before the visit.
struct NamedFileCase {
  const char* name;
  std::string item;               // what the category item names in columns 27-38
  Members members;                // archive members besides the catalogue's
  Files before;                   // files in the folder before the run, besides the archive
  bool missing_window;            // the visit shows "File doesn't exist"
  Files after;                    // files with what they hold after the run
  std::vector<std::string> left;  // the folder's entries after Quit
};

class NamedFileTest : public testing::TestWithParam<NamedFileCase> {};

TEST_P(NamedFileTest, TheRunGoesOnAndLosesNothing) {
  const NamedFileCase& c = GetParam();
  TempFolder folder;
  Members members = Catalogue({MenuLine("Named", c.item), "Return"});
  members.insert(members.end(), c.members.begin(), c.members.end());
  WriteCatalogArchive(members);
  const std::string archive = ReadFile("CATALOG.VRX");
  for (const auto& [name, content] : c.before) WriteFile(name, content);
  platform::ScriptedTerminal terminal;
  terminal.Enter().Enter();          // opening screen; "Games"
  terminal.Enter().Enter();          // "Named"; Enter ends the list or closes the window
  terminal.Extended(kEnd).Enter();   // "Return"
  terminal.Extended(kDown).Enter();  // "Quit"
  EXPECT_EQ(RunWholeProgram(terminal), 0);
  EXPECT_EQ(terminal.EventsLeft(), 0u);
  const auto& waits = terminal.Waits();
  ASSERT_EQ(waits.size(), 8u);
  EXPECT_EQ(waits[3].ToString().find("File doesn't exist") != std::string::npos, c.missing_window);
  EXPECT_EQ(waits[4].RowText(2, 2, 6), "GAMES") << "the category menu is back";
  EXPECT_EQ(ItemShown(waits[6], 1), "Games") << "the main menu is back";
  EXPECT_EQ(ReadFile("CATALOG.VRX"), archive) << "the archive is as it was";
  for (const auto& [name, content] : c.after) EXPECT_EQ(ReadFile(name), content) << name;
  EXPECT_EQ(FolderEntries(), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    CategoryMenu, NamedFileTest,
    testing::Values(NamedFileCase{.name = "AnAuthorsTextThatIsNoMember",
                                  .item = "NOTES.TXT",
                                  .members = {},
                                  .before = {{"NOTES.TXT", "my notes\r\n"}},
                                  .missing_window = false,
                                  .after = {{"NOTES.TXT", "my notes\r\n"}},
                                  .left = {"CATALOG.VRX", "NOTES.TXT"}},
                    NamedFileCase{.name = "TheOrderFile",
                                  .item = "ORDER.DAT",
                                  .members = {{"ORDER.DAT", "the vendor's sample order\r\n"}},
                                  .before = {{"ORDER.DAT", "the customer's line\r\n"}},
                                  .missing_window = true,
                                  .after = {{"ORDER.DAT", "the customer's line\r\n"}},
                                  .left = {"CATALOG.VRX", "ORDER.DAT"}},
                    NamedFileCase{.name = "TheOrderFileInOtherLetters",
                                  .item = "Order.dat",
                                  .members = {{"order.dat", "the vendor's sample order\r\n"}},
                                  .before = {{"ORDER.DAT", "the customer's line\r\n"}},
                                  .missing_window = true,
                                  .after = {{"ORDER.DAT", "the customer's line\r\n"}},
                                  .left = {"CATALOG.VRX", "ORDER.DAT"}},
                    NamedFileCase{.name = "NoOrderFileYet",
                                  .item = "ORDER.DAT",
                                  .members = {{"ORDER.DAT", "the vendor's sample order\r\n"}},
                                  .before = {},
                                  .missing_window = true,
                                  .after = {},
                                  .left = {"CATALOG.VRX"}},
                    NamedFileCase{.name = "TheArchive",
                                  .item = "catalog.vrx",
                                  .members = {},
                                  .before = {},
                                  .missing_window = true,
                                  .after = {},
                                  .left = {"CATALOG.VRX"}},
                    NamedFileCase{.name = "TheMainMenu",
                                  .item = "MAINMENU.DAT",
                                  .members = {},
                                  .before = {},
                                  .missing_window = false,
                                  .after = {},
                                  .left = {"CATALOG.VRX"}},
                    NamedFileCase{.name = "TheOpenCategoryMenu",
                                  .item = "GAMES.MNU",
                                  .members = {},
                                  .before = {},
                                  .missing_window = false,
                                  .after = {},
                                  .left = {"CATALOG.VRX"}}),
    testing_support::CaseName());

// A main-menu line that names the main menu as its category: the main menu stays for the next
// pass.
TEST(CategoryMenu, ACategoryNamingTheMainMenuLeavesIt) {
  TempFolder folder;
  Members members = Catalogue({});
  members[2].second = CrLf({"MAIN", MenuLine("Itself", "MainMenu.Dat"), "Quit"});
  WriteCatalogArchive(members);
  platform::ScriptedTerminal terminal;
  terminal.Enter().Enter();          // opening screen; "Itself"
  terminal.Key(platform::kCharEsc);  // ends the category menu like Return
  terminal.Extended(kEnd).Enter();   // "Quit"
  EXPECT_EQ(RunWholeProgram(terminal), 0);
  EXPECT_EQ(terminal.EventsLeft(), 0u);
  EXPECT_EQ(ItemShown(terminal.Waits().back(), 1), "Itself") << "the main menu is back";
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"CATALOG.VRX"});
}

}  // namespace
