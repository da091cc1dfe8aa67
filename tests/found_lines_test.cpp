// "/" and the found lines, run headless as a whole program on packed catalogues: the prompt, the
// found lines' screen, a found line's listing opened at its line and the found lines back after
// it, F3 giving the bytes F3 in the line's own listing gives, the nothing-found notice, and the
// state a search gives back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "browser/listing_browser.h"
#include "browser/pick_list.h"
#include "catalogue/working_files.h"
#include "platform/base/heap.h"
#include "platform/base/runtime.h"
#include "platform/screen/screen.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"
#include "search/search_from_key.h"
#include "search/search_notices.h"
#include "shell/application.h"
#include "shell/key_dispatch.h"
#include "support/test_support.h"

namespace {

using platform::VirtualScreen;
using testing_support::CrLf;
using testing_support::FolderEntries;
using testing_support::Members;
using testing_support::MenuLine;
using testing_support::PrintTo;
using testing_support::ReadFile;
using testing_support::RunBody;
using testing_support::RunWholeProgram;
using testing_support::TempFolder;
using testing_support::WriteCatalogArchive;
using testing_support::WriteFile;

constexpr std::uint8_t kDown = platform::kScanDown, kEnd = platform::kScanEnd;
constexpr std::uint8_t kF1 = platform::kScanF1, kF3 = platform::kScanF3;
constexpr std::uint8_t kEsc = platform::kCharEsc;

// LONG.LST: 40 lines "Line 01 ..." with "needle" on lines 5 and 38; SHORT.LST: three short lines.
// The main menu: the index, "Games", "Quit"; the games menu: the two listings and "Return".
std::vector<std::string> LongListing() {
  std::vector<std::string> lines;
  for (int i = 1; i <= 40; ++i) {
    std::string line = "Line " + std::string(i < 10 ? "0" : "") + std::to_string(i) + " of many";
    if (i == 5 || i == 38) line += " with a needle";
    lines.push_back(line);
  }
  return lines;
}

Members Catalogue() {
  return {
      {"OpenScrn.Dat", "opening\r\n"},
      {"MainScrn.Dat", "main\r\n"},
      {"MainMenu.Dat", CrLf({"MAIN", "Index of programs", MenuLine("Games", "GAMES.MNU"), "Quit"})},
      {"GAMES.MNU",
       CrLf({"GAMES", MenuLine("Long", "LONG.LST"), MenuLine("Short", "SHORT.LST"), "Return"})},
      {"LONG.LST", CrLf(LongListing())},
      {"SHORT.LST", CrLf({"Caf\x82 Needle", "M\x81hle", "needle short"})},
      {"Index.Dat", CrLf({"Index of everything", "Tools"})},
  };
}

// Whether the screen is the found lines' (their title on the top frame).
bool ShowsFoundLines(const VirtualScreen& screen) {
  return screen.RowText(1).find(" found ") != std::string::npos;
}

bool ShowsPrompt(const VirtualScreen& screen) {
  return screen.RowText(11).find("Find in every listing") != std::string::npos;
}

int HighlightedRow(const VirtualScreen& screen) {
  for (int row = 1; row <= 25; ++row) {
    if (screen.At(2, row).character == 26) return row;
  }
  return 0;
}

// The highlighted line's text: from column 5 to its right pointer, without the blanks after it.
std::string Highlighted(const VirtualScreen& screen) {
  const int row = HighlightedRow(screen);
  if (row == 0) return "";
  int end = 5;
  while (end < 80 && screen.At(end, row).character != 27) ++end;
  std::string text = screen.RowText(row, 5, end - 1);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The title on the top frame, from its first blank to its last.
std::string Title(const VirtualScreen& screen) {
  const std::string row = screen.RowText(1);
  const std::size_t from = row.find(" \"");
  const std::size_t to = row.find("found ", from);
  return from == std::string::npos || to == std::string::npos ? ""
                                                              : row.substr(from, to + 6 - from);
}

// The titles of the found lines shown one after the other, each once.
std::vector<std::string> Titles(const std::vector<VirtualScreen>& waits) {
  std::vector<std::string> titles;
  for (const VirtualScreen& screen : waits) {
    const std::string title = Title(screen);
    if (!title.empty() && (titles.empty() || titles.back() != title)) titles.push_back(title);
  }
  return titles;
}

// Runs the program on Catalogue() with `keys` after the opening screen; the run must end with
// "Quit" (exit code 0).
struct ProgramRun {
  std::vector<VirtualScreen> waits;
  std::vector<std::string> folder_after;
  std::string order;
};

ProgramRun RunWith(const std::function<void(platform::ScriptedTerminal&)>& keys,
                   const Members& members = Catalogue()) {
  TempFolder folder;
  WriteCatalogArchive(members);
  platform::ScriptedTerminal terminal;
  terminal.Enter();
  keys(terminal);
  terminal.Extended(kEnd).Enter();  // "Quit"
  EXPECT_EQ(RunWholeProgram(terminal), 0);
  EXPECT_EQ(terminal.EventsLeft(), 0u);
  return {terminal.Waits(), FolderEntries(),
          testing_support::Exists("ORDER.DAT") ? ReadFile("ORDER.DAT") : ""};
}

int FirstWait(const std::vector<VirtualScreen>& waits, bool (*shows)(const VirtualScreen&),
              int from = 0) {
  for (int i = from; i < static_cast<int>(waits.size()); ++i) {
    if (shows(waits[static_cast<std::size_t>(i)])) return i;
  }
  return -1;
}

TEST(FoundLines, SlashInTheMainMenuShowsTheFoundLinesAsAListing) {
  const ProgramRun run = RunWith([](platform::ScriptedTerminal& t) {
    t.Type("/needle").Enter();
    t.Key(kEsc);
  });
  const int found = FirstWait(run.waits, ShowsFoundLines);
  ASSERT_GE(found, 0);
  const VirtualScreen& screen = run.waits[static_cast<std::size_t>(found)];
  EXPECT_EQ(screen.RowText(1, 1, 30), "┌─ \"needle\": 4 lines found ───");
  EXPECT_EQ(Highlighted(screen), "Line 05 of many with a needle");
  EXPECT_EQ(screen.RowText(3, 5, 34), "Line 38 of many with a needle ");
  EXPECT_EQ(screen.RowText(4, 5, 15), "Caf\u00e9 Needle");
  EXPECT_EQ(screen.RowText(5, 5, 16), "needle short");
  EXPECT_EQ(screen.RowText(6, 1, 10), "└─────────");
  EXPECT_EQ(screen.At(1, 2).attr, 0x30) << "the listing's colours: black on cyan";
  EXPECT_EQ(screen.At(5, 2).attr, 0x3F) << "the highlighted line: white on cyan";
  EXPECT_EQ(screen.RowText(20, 26, 56), "Press F1 key for a help screen.");
  EXPECT_EQ(screen.RowText(22),
            "│ LONG.LST line 5 of 40: Games, Long" + std::string(43, ' ') + "│");
  EXPECT_EQ(screen.RowText(23, 1, 31), "│ Enter opens its listing at th");
  // Esc goes back to the main menu, as it was before "/".
  const int prompt = FirstWait(run.waits, ShowsPrompt);
  ASSERT_GT(prompt, 0);
  EXPECT_EQ(run.waits[static_cast<std::size_t>(found) + 1].cells,
            run.waits[static_cast<std::size_t>(prompt) - 1].cells);
  EXPECT_EQ(run.folder_after, std::vector<std::string>{"CATALOG.VRX"});
}

TEST(FoundLines, TheHintNamesTheListingOfTheHighlightedLine) {
  const ProgramRun run = RunWith([](platform::ScriptedTerminal& t) {
    t.Type("/needle").Enter();
    t.Extended(kDown).Extended(kDown).Key(kEsc);
  });
  const int found = FirstWait(run.waits, ShowsFoundLines);
  ASSERT_GE(found, 0);
  EXPECT_EQ(run.waits[static_cast<std::size_t>(found) + 1].RowText(22, 1, 37),
            "│ LONG.LST line 38 of 40: Games, Long");
  EXPECT_EQ(run.waits[static_cast<std::size_t>(found) + 2].RowText(22, 1, 37),
            "│ SHORT.LST line 1 of 3: Games, Short");
}

struct OpenCase {
  const char* name;
  int downs;             // on the found lines
  std::string line;      // the listing's line that is highlighted
  int row;               // where it shows
  std::string top_line;  // the line on the list's first row
};

class OpeningAFoundLine : public testing::TestWithParam<OpenCase> {};

TEST_P(OpeningAFoundLine, OpensItsListingAtItsLineAndTheFoundLinesComeBack) {
  const OpenCase& c = GetParam();
  const ProgramRun run = RunWith([&c](platform::ScriptedTerminal& t) {
    t.Type("/needle").Enter();
    for (int i = 0; i < c.downs; ++i) t.Extended(kDown);
    t.Enter();    // opens the listing
    t.Key('x');   // a key in the listing
    t.Key(kEsc);  // the listing ends: the found lines come back
    t.Key(kEsc);  // back to the main menu
  });
  const int found = FirstWait(run.waits, ShowsFoundLines);
  ASSERT_GE(found, 0);
  const VirtualScreen& listing = run.waits[static_cast<std::size_t>(found + c.downs + 1)];
  EXPECT_FALSE(ShowsFoundLines(listing));
  EXPECT_EQ(Highlighted(listing), c.line);
  EXPECT_EQ(HighlightedRow(listing), c.row);
  EXPECT_TRUE(listing.RowText(2, 5, 77).starts_with(c.top_line)) << listing.RowText(2);
  EXPECT_EQ(listing.RowText(22, 1, 30), "│ Anytime you see a listing yo") << "its own screen";
  const VirtualScreen& back = run.waits[static_cast<std::size_t>(found + c.downs + 3)];
  EXPECT_TRUE(ShowsFoundLines(back));
  EXPECT_EQ(HighlightedRow(back), 2 + c.downs) << "on the line it was opened from";
  EXPECT_EQ(run.folder_after, std::vector<std::string>{"CATALOG.VRX"})
      << "the listing was deleted after its browse";
}

INSTANTIATE_TEST_SUITE_P(Lines, OpeningAFoundLine,
                         testing::Values(OpenCase{.name = "ComesToTheTopRow",
                                                  .downs = 0,
                                                  .line = "Line 05 of many with a needle",
                                                  .row = 2,
                                                  .top_line = "Line 05 of many with a needle"},
                                         OpenCase{.name = "NearTheEndTheLastPageShows",
                                                  .downs = 1,
                                                  .line = "Line 38 of many with a needle",
                                                  .row = 17,
                                                  .top_line = "Line 23 of many"},
                                         OpenCase{.name = "AListingThatFits",
                                                  .downs = 3,
                                                  .line = "needle short",
                                                  .row = 4,
                                                  .top_line = "Caf\u00e9 Needle"}),
                         testing_support::CaseName());

// The mouse on the found lines acts where the pointer is: a click on a line opens that line's
// listing, a click beside the lines (the frame, the hint box, outside the box) does nothing, and
// the right button goes back wherever it is pressed. The found lines' box: columns 1 to 36,
// lines on rows 2 to 5.
TEST(FoundLines, AClickOpensTheLineUnderThePointer) {
  const ProgramRun run = RunWith([](platform::ScriptedTerminal& t) {
    t.Type("/needle").Enter();
    t.Mouse(platform::kMouseLeftButton, 1, 4);   // the left frame
    t.Mouse(platform::kMouseLeftButton, 36, 4);  // the right frame
    t.Mouse(platform::kMouseLeftButton, 10, 6);  // the bottom frame
    t.Mouse(platform::kMouseLeftButton, 10, 22);
    t.Mouse(platform::kMouseLeftButton, 60, 4);
    t.Mouse(platform::kMouseLeftButton, 20, 4);  // "Café Needle", the third line
    t.Key(kEsc);                                 // its listing ends: the found lines are back
    t.Mouse(platform::kMouseRightButton, 60, 12);
  });
  const int found = FirstWait(run.waits, ShowsFoundLines);
  ASSERT_GE(found, 0);
  for (int beside = 1; beside <= 5; ++beside) {
    const VirtualScreen& screen = run.waits[static_cast<std::size_t>(found + beside)];
    EXPECT_TRUE(ShowsFoundLines(screen)) << "click " << beside;
    EXPECT_EQ(HighlightedRow(screen), 2) << "click " << beside;
  }
  const VirtualScreen& listing = run.waits[static_cast<std::size_t>(found + 6)];
  EXPECT_FALSE(ShowsFoundLines(listing));
  EXPECT_EQ(Highlighted(listing), "Caf\u00e9 Needle");
  EXPECT_EQ(listing.RowText(22, 1, 30), "│ Anytime you see a listing yo");
  const VirtualScreen& back = run.waits[static_cast<std::size_t>(found + 7)];
  EXPECT_TRUE(ShowsFoundLines(back));
  EXPECT_EQ(HighlightedRow(back), 4) << "on the line that was clicked";
  const VirtualScreen& menu = run.waits[static_cast<std::size_t>(found + 8)];
  EXPECT_EQ(menu.RowText(2, 2, 11), "MAIN      ") << "the right button went back";
}

TEST(FoundLines, F3GivesTheBytesF3InTheLinesOwnListingGives) {
  struct Case {
    const char* name;
    int downs;
  };
  for (const Case c : {Case{"a listing of short lines", 3}, Case{"a listing that scrolls", 1}}) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunWith([&c](platform::ScriptedTerminal& t) {
      t.Type("/needle").Enter();
      for (int i = 0; i < c.downs; ++i) t.Extended(kDown);
      t.Extended(kF3);                                        // on the found line
      t.Enter().Extended(platform::kScanUp).Extended(kDown);  // its listing, off the top row
      t.Extended(kF3).Key(kEsc).Key(kEsc);                    // on the same line there
    });
    const std::size_t half = run.order.size() / 2;
    ASSERT_EQ(run.order.size(), 2u * 71u);
    EXPECT_EQ(run.order.substr(0, half), run.order.substr(half));
    EXPECT_EQ(run.order.substr(69, 2), "\r\n");
  }
}

TEST(FoundLines, HighlightedListingRowIsTheRowTheBrowseScreenShows) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int downs;
  };
  std::string full(73, 'x');
  const std::vector<Case> cases = {
      {"short lines", {"Alpha 1.0", "Beta utilities 2", "Gamma"}, 1},
      {"one empty line", {""}, 0},
      {"lines of 73 characters", std::vector<std::string>(30, full), 5},
      {"a scrolling listing away from its ends", std::vector<std::string>(40, "forty lines"), 9},
      {"the widest box with a shorter line", {full, "short", full}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteFile("LISTING.LST", CrLf(c.lines));
    platform::ScriptedTerminal terminal;
    for (int i = 0; i < c.downs; ++i) terminal.Extended(kDown);
    terminal.Key(kEsc);
    RunBody(terminal, [] {
      browser::PickListDefaults();
      catalogue::CurrentFile = "LISTING.LST";
      platform::ClearScreen();
      const platform::HeapMark mark = platform::MarkHeap();
      browser::BrowseListing();
      platform::ReleaseHeap(mark);
    });
    const VirtualScreen& screen = terminal.Waits().back();
    std::size_t longest = 0;
    for (const std::string& line : c.lines) longest = std::max(longest, line.size());
    const std::string row =
        browser::HighlightedListingRow(c.lines[static_cast<std::size_t>(c.downs)], longest);
    ASSERT_EQ(row.size(), 80u);
    const int at = HighlightedRow(screen);
    ASSERT_GT(at, 0);
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(screen.At(column, at).character, static_cast<std::uint8_t>(row[column - 1]))
          << "column " << column;
    }
  }
}

TEST(FoundLines, CaseAndAccentsAreFoldedInTheProgram) {
  const ProgramRun run = RunWith([](platform::ScriptedTerminal& t) {
    t.Type("/CAFE").Enter().Key(kEsc);
    t.Type("/muhle").Enter().Key(kEsc);
    t.Type("/m\x9Ahle").Enter().Key(kEsc);  // Ü typed
  });
  EXPECT_EQ(Titles(run.waits),
            (std::vector<std::string>{" \"CAFE\": 1 line found ", " \"muhle\": 1 line found ",
                                      " \"mÜhle\": 1 line found "}));
}

TEST(FoundLines, SlashInACategoryMenuAndInAListingGoesBackThere) {
  const ProgramRun run = RunWith([](platform::ScriptedTerminal& t) {
    t.Extended(kDown).Enter();            // "Games"
    t.Extended(kDown);                    // the bar on "Short"
    t.Type("/tools").Enter().Key(kEsc);   // found in the index only
    t.Extended(platform::kScanUp);        // the bar back on "Short", then on "Long"
    t.Enter();                            // "Long"
    t.Extended(kDown).Extended(kDown);    // on line 3
    t.Type("/needle").Enter().Key(kEsc);  // back in the listing, on line 3
    t.Key(kEsc).Extended(kEnd).Enter();   // "Return"
  });
  const int first = FirstWait(run.waits, ShowsFoundLines);
  ASSERT_GE(first, 0);
  EXPECT_EQ(run.waits[static_cast<std::size_t>(first)].RowText(2, 5, 9), "Tools");
  const VirtualScreen& menu_back = run.waits[static_cast<std::size_t>(first) + 1];
  EXPECT_EQ(menu_back.RowText(2, 2, 11), "GAMES     ") << "the category menu";
  EXPECT_EQ(menu_back.At(2, 5).attr, 0x70) << "the bar where \"/\" was pressed";
  const int second = FirstWait(run.waits, ShowsFoundLines, first + 1);
  ASSERT_GT(second, first);
  // The listing read "/", then the prompt read the six letters and Enter.
  const VirtualScreen& before = run.waits[static_cast<std::size_t>(second) - 8];
  const VirtualScreen& listing_back = run.waits[static_cast<std::size_t>(second) + 1];
  EXPECT_EQ(Highlighted(listing_back), "Line 03 of many");
  EXPECT_EQ(listing_back.cells, before.cells) << "the listing as it was before \"/\"";
  EXPECT_EQ(run.folder_after, std::vector<std::string>{"CATALOG.VRX"});
}

// Back from a search, the menu is as it was: the bar where "/" was pressed, after the found lines
// and after the nothing-found notice, under which the menu stays on view.
bool BarOnSecondItem(const VirtualScreen& screen) {
  return screen.At(2, 5).attr == 0x70 && screen.At(28, 5).attr == 0x70 &&
         screen.At(2, 4).attr == 0x07;
}

TEST(FoundLines, BackFromASearchTheMenuIsAsItWas) {
  const ProgramRun run = RunWith([](platform::ScriptedTerminal& t) {
    t.Extended(kDown);                    // the bar on "Games"
    t.Type("/needle").Enter().Key(kEsc);  // the found lines, and back
    t.Type("/nowhere").Enter().Key('x');  // the notice, and back
    t.Enter();                            // "Games"
    t.Extended(kEnd).Enter();             // "Return"
  });
  const int prompt = FirstWait(run.waits, ShowsPrompt);
  ASSERT_GT(prompt, 0);
  const VirtualScreen& before = run.waits[static_cast<std::size_t>(prompt) - 1];
  EXPECT_TRUE(BarOnSecondItem(before));
  const int found = FirstWait(run.waits, ShowsFoundLines);
  ASSERT_GT(found, prompt);
  const VirtualScreen& after_found = run.waits[static_cast<std::size_t>(found) + 1];
  EXPECT_EQ(after_found.cells, before.cells) << after_found.ToString();
  // The menu's wait that reads "/", the prompt's eight for "nowhere" and Enter, then the notice.
  const std::size_t notice_wait = static_cast<std::size_t>(found) + 1 + 1 + 8;
  const VirtualScreen& notice = run.waits[notice_wait];
  EXPECT_EQ(notice.RowText(10, 13, 46), " Nothing in the catalogue matches ");
  EXPECT_EQ(notice.RowText(2, 1, 11), before.RowText(2, 1, 11)) << "the menu under the notice";
  EXPECT_EQ(notice.RowText(5, 1, 11), before.RowText(5, 1, 11));
  EXPECT_TRUE(BarOnSecondItem(notice));
  const VirtualScreen& after_notice = run.waits[notice_wait + 1];
  EXPECT_EQ(after_notice.cells, before.cells) << after_notice.ToString();
  const VirtualScreen& category = run.waits[notice_wait + 2];
  EXPECT_EQ(category.RowText(2, 2, 11), "GAMES     ") << "Enter picked the item the bar is on";
}

TEST(FoundLines, SlashAgainFindsAnotherTextInTheirPlace) {
  const ProgramRun run = RunWith([](platform::ScriptedTerminal& t) {
    t.Type("/needle").Enter();
    t.Type("/tools").Enter();  // on the found lines
    t.Enter();                 // the index, at "Tools"
    t.Type("/short").Enter();  // in that listing: it ends, the found lines change
    t.Key(kEsc);               // back to the main menu at once
  });
  EXPECT_EQ(Titles(run.waits),
            (std::vector<std::string>{" \"needle\": 4 lines found ", " \"tools\": 1 line found ",
                                      " \"short\": 1 line found "}));
  EXPECT_EQ(run.waits[run.waits.size() - 2].RowText(2, 2, 11), "MAIN      ") << "the main menu";
}

TEST(FoundLines, NothingFoundShowsANoticeWithTheTextAndAnyKeyGoesBack) {
  const ProgramRun run = RunWith([](platform::ScriptedTerminal& t) {
    t.Type("/nowhere").Enter();
    t.Extended(platform::kScanF5);  // any key, an extended one too
  });
  const int prompt = FirstWait(run.waits, ShowsPrompt);
  ASSERT_GT(prompt, 0);
  const VirtualScreen& notice = run.waits[static_cast<std::size_t>(prompt) + 8];
  EXPECT_EQ(notice.RowText(10, 13, 46), " Nothing in the catalogue matches ");
  EXPECT_EQ(notice.RowText(11, 13, 22), " \"nowhere\"");
  EXPECT_EQ(notice.At(12, 8).attr, 0x4F) << "a red frame";
  EXPECT_EQ(notice.At(13, 10).attr, 0x1F) << "a blue panel";
  EXPECT_EQ(run.waits[static_cast<std::size_t>(prompt) + 9].cells,
            run.waits[static_cast<std::size_t>(prompt) - 1].cells)
      << "the main menu as before";
}

TEST(SearchPrompt, TakesUpTo40CharactersAndNothingEmpty) {
  const ProgramRun run = RunWith([](platform::ScriptedTerminal& t) {
    t.Key('/').Enter().Type("   ").Enter();       // an empty text, and blanks, do nothing
    t.Extended(kF1).Extended(kF3);                // no key hook here
    t.Type("ab/").Key(platform::kCharBackspace);  // "/" is a character here
    t.Type(std::string(45, 'z'));                 // up to 40 characters
    t.Key(kEsc);                                  // goes back without a search
  });
  const int prompt = FirstWait(run.waits, ShowsPrompt);
  ASSERT_GT(prompt, 0);
  const auto field = [&run, prompt](int offset) {
    return run.waits[static_cast<std::size_t>(prompt + offset)].RowText(12, 15, 56);
  };
  EXPECT_TRUE(ShowsPrompt(run.waits[static_cast<std::size_t>(prompt) + 5]))
      << "Enter on an empty text leaves the prompt open";
  EXPECT_EQ(field(5).substr(0, 5), "     ");
  EXPECT_EQ(field(10).substr(0, 6), "   ab/");
  EXPECT_EQ(field(11).substr(0, 6), "   ab ");
  EXPECT_EQ(field(56), "   ab" + std::string(35, 'z') + "  ");
  EXPECT_EQ(run.waits[static_cast<std::size_t>(prompt) + 57].cells,
            run.waits[static_cast<std::size_t>(prompt) - 1].cells);
  EXPECT_EQ(FirstWait(run.waits, ShowsFoundLines), -1);
  EXPECT_EQ(run.order, "") << "F3 did nothing";
}

TEST(FoundLines, F1ShowsTheHelpWindowAndTheFoundLinesComeBack) {
  const ProgramRun run = RunWith([](platform::ScriptedTerminal& t) {
    t.Type("/needle").Enter().Extended(kF1).Enter().Key(kEsc);
  });
  const int found = FirstWait(run.waits, ShowsFoundLines);
  ASSERT_GE(found, 0);
  EXPECT_EQ(run.waits[static_cast<std::size_t>(found) + 1].RowText(4, 4, 59),
            "              Press F1 for this help screen.            ");
  EXPECT_EQ(run.waits[static_cast<std::size_t>(found) + 2].cells,
            run.waits[static_cast<std::size_t>(found)].cells);
}

TEST(SearchFromKey, GivesBackTheScreenTheNamesTheSettingsAndTheHeap) {
  TempFolder folder;
  WriteCatalogArchive(Catalogue());
  platform::ScriptedTerminal terminal;
  terminal.Enter().Extended(kF3).Key(kEsc).Key(kEsc);
  bool same = false;
  EXPECT_EQ(RunBody(terminal,
                    [&same] {
                      browser::PickListDefaults();
                      shell::InstallKeyDispatch();
                      catalogue::CurrentFile = "SOME.LST";
                      platform::WriteAt(1, 1, 7, 0, "before");
                      const VirtualScreen before = platform::Screen();
                      const std::size_t heap = platform::HeapUsed();
                      search::RunSearch("needle");
                      same = platform::Screen().cells == before.cells &&
                             catalogue::CurrentFile == "SOME.LST" &&
                             browser::PickListSettings.TextWidth == 0 &&
                             !browser::PickListSettings.SelectKeys.test('/') &&
                             browser::PickListSettings.Column == 0 &&
                             platform::HeapUsed() == heap && platform::OpenWindowCount() == 0;
                    }),
            0);
  EXPECT_TRUE(same);
  EXPECT_EQ(ReadFile("ORDER.DAT").size(), 71u) << "F3 in the listing opened from the found lines";
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"CATALOG.VRX", "ORDER.DAT"}));
}

TEST(SearchFromKey, TheBreakKeyEndsTheProgramDuringASearch) {
  TempFolder folder;
  WriteCatalogArchive(Catalogue());
  platform::ScriptedTerminal terminal;
  EXPECT_EQ(RunBody(terminal,
                    [] {
                      platform::RequestBreak();
                      search::RunSearch("needle");
                    }),
            platform::kBreakExitCode);
  EXPECT_TRUE(terminal.Waits().empty()) << "the search itself noticed it";
}

TEST(SearchingNotice, ShowsOnlyAfter150MillisecondsAndGoesWithTheSearch) {
  platform::ScriptedTerminal terminal;
  std::vector<bool> shown;
  std::string presented;
  RunBody(terminal, [&] {
    {
      search::SearchingNotice notice;
      notice.Update(std::chrono::milliseconds(100));
      shown.push_back(platform::ScreenTextAt(29, 41, 12) == " Searching...");
      notice.Update(std::chrono::milliseconds(151));
      shown.push_back(platform::ScreenTextAt(29, 41, 12) == " Searching...");
      presented = terminal.LastPresented().RowText(12, 29, 41);
    }
    shown.push_back(platform::ScreenTextAt(29, 41, 12) == " Searching...");
  });
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(presented, " Searching...") << "the line is presented while the search goes on";
}

TEST(FoundLines, AnArchiveOfAnotherNameIsReadAndSearched) {
  TempFolder folder;
  WriteCatalogArchive(Catalogue());
  std::filesystem::rename("CATALOG.VRX", "Spring92.lzh");
  platform::ScriptedTerminal terminal;
  terminal.Enter().Type("/needle").Enter().Enter().Key(kEsc).Key(kEsc);
  terminal.Extended(kEnd).Enter();
  EXPECT_EQ(shell::RunProgram(terminal, "Spring92.lzh"), 0);
  const int found = FirstWait(terminal.Waits(), ShowsFoundLines);
  ASSERT_GE(found, 0);
  EXPECT_EQ(Highlighted(terminal.Waits()[static_cast<std::size_t>(found) + 1]),
            "Line 05 of many with a needle")
      << "the listing was extracted from the archive";
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"Spring92.lzh"});
}

}  // namespace
