// Start-up, the opening and main screens, and the main menu loop, run headless as a whole program.
#include "shell/application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menus/file_menu.h"
#include "platform/screen/screen.h"
#include "platform/textui/console.h"
#include "support/test_support.h"

namespace {

using platform::Screen;
using platform::VirtualScreen;
using testing_support::CrLf;
using testing_support::Exists;
using testing_support::FolderEntries;
using testing_support::RunBody;
using testing_support::RunWholeProgram;
using testing_support::TempFolder;
using testing_support::WriteFile;

constexpr std::uint8_t kDown = platform::kScanDown;

// A catalogue of an opening screen, a main screen and a main menu of `menu_items`, packed into
// CATALOG.VRX.
void WriteCatalogue(const std::vector<std::string>& menu_items) {
  std::vector<std::string> opening, main_screen;
  for (int row = 1; row <= 24; ++row) {
    opening.push_back("open" + std::string(74, static_cast<char>('A' + row - 1)) + "!!");
    std::string line = std::string(40, ' ') + "main " + std::to_string(row);
    line.resize(80, ' ');
    main_screen.push_back(line);
  }
  std::vector<std::string> menu = {"  MAIN MENU"};
  menu.insert(menu.end(), menu_items.begin(), menu_items.end());
  testing_support::WriteCatalogArchive({{"OpenScrn.Dat", CrLf(opening)},
                                        {"MainScrn.Dat", CrLf(main_screen)},
                                        {"MainMenu.Dat", CrLf(menu)},
                                        {"Index.Dat", CrLf({"a listing"})}});
}

TEST(ScreenFile, ShowsAtMost24LinesRunTogether) {
  TempFolder folder;
  std::vector<std::string> lines;
  for (int i = 1; i <= 30; ++i) lines.push_back(std::string(80, static_cast<char>('a' + i - 1)));
  WriteFile("FULL.DAT", CrLf(lines));
  WriteFile("SHORT.DAT", CrLf({"one", "two", "three"}));
  platform::ScriptedTerminal terminal;
  VirtualScreen full;
  RunBody(terminal, [&] {
    shell::ScreenFileName = "full.dat";
    shell::ShowScreenFile();
    full = Screen();
    platform::ClearScreen();
    shell::ScreenFileName = "Short.Dat";
    shell::ShowScreenFile();
  });
  EXPECT_EQ(full.RowText(1), std::string(80, 'a'));
  EXPECT_EQ(full.RowText(24), std::string(80, 'x'));
  EXPECT_EQ(full.RowText(25), std::string(80, ' ')) << "the 25th line is not shown";
  EXPECT_EQ(full.cursor_row, 25);
  EXPECT_EQ(Screen().RowText(1, 1, 12), "onetwothree ");
}

TEST(ScreenFile, MissingFileWritesItsMessageAndWaits) {
  TempFolder folder;
  platform::ScriptedTerminal terminal;
  RunBody(terminal, [] {
    shell::ScreenFileName = "OpenScrn.dat";
    shell::ShowScreenFile();
  });
  EXPECT_EQ(Screen().RowText(1, 1, 34), "File was not found!...  Aborting. ");
  EXPECT_EQ(terminal.ElapsedMilliseconds(), 3000);
}

TEST(Application, OpeningScreenCarriesTheBanner) {
  TempFolder folder;
  WriteCatalogue({"Quit"});
  platform::ScriptedTerminal terminal;
  terminal.Enter().Enter();
  EXPECT_EQ(RunWholeProgram(terminal), 0);
  const VirtualScreen& opening = terminal.Waits().front();
  EXPECT_EQ(opening.RowText(1, 1, 8), "openAAAA");
  EXPECT_EQ(opening.RowText(23, 1, 8), "openWWWW");
  EXPECT_EQ(opening.RowText(24, 1, 1), " ") << "the banner covers row 24";
  const std::string contact = opening.RowText(25);
  EXPECT_NE(contact.find("Press <Enter>"), std::string::npos);
  EXPECT_EQ(opening.At(2, 24).attr, 0x07) << "banner text in the console colours";
  EXPECT_EQ(opening.At(80, 24).attr, 0x30) << "the rest of the row black on cyan";
  EXPECT_EQ(opening.At(80, 25).attr, 0x30);
  EXPECT_EQ(opening.At(80, 25).character, ' ') << "the contact line stops before column 80";
  EXPECT_FALSE(Exists("OpenScrn.Dat")) << "the opening screen's file is deleted at once";
}

// What is typed before Enter on the opening screen shows in the columns left after the contact
// line, never in the last one, which would scroll the screen.
TEST(Application, TypingAtTheOpeningScreenNeverScrollsIt) {
  TempFolder folder;
  WriteCatalogue({"Quit"});
  platform::ScriptedTerminal terminal;
  terminal.Type("abcdefgh").Enter().Enter();
  EXPECT_EQ(RunWholeProgram(terminal), 0);
  const VirtualScreen& typed = terminal.Waits()[8];
  EXPECT_EQ(typed.RowText(1, 1, 8), "openAAAA") << "the screen did not scroll";
  EXPECT_EQ(typed.RowText(24, 2, 18), "CATALOGUE BROWSER");
  const std::string contact = typed.RowText(25);
  EXPECT_EQ(contact.substr(63, 13), "Press <Enter>");
  EXPECT_EQ(contact.substr(76), "gh  ")
      << "the end of what was typed, the cursor's cell, column 80";
  EXPECT_EQ(typed.cursor_column, 79);
  EXPECT_EQ(typed.cursor_shape, platform::CursorShape::kHidden) << "nothing is asked to be typed";
}

TEST(Application, MainMenuShowsOverTheMainScreen) {
  TempFolder folder;
  WriteCatalogue({"Index of programs", "Quit"});
  platform::ScriptedTerminal terminal;
  terminal.Enter().Extended(kDown).Enter();
  EXPECT_EQ(RunWholeProgram(terminal), 0);
  const VirtualScreen& menu = terminal.Waits()[1];
  EXPECT_EQ(menu.RowText(2, 2, 12), "  MAIN MENU");
  EXPECT_EQ(menu.RowText(4, 3, 19), "Index of programs");
  EXPECT_EQ(menu.RowText(1, 41, 46), "main 1");
  EXPECT_EQ(menu.At(2, 4).attr, 0x70);
  EXPECT_EQ(menu.cursor_shape, platform::CursorShape::kHidden);
  EXPECT_EQ(terminal.Waits()[2].At(2, 5).attr, 0x70) << "Down moved the bar";
}

// The demo's main screen, under the first main menu of a run, names "/" among its hints, so that
// the search can be found before it is first used.
TEST(Application, TheDemosMainScreenNamesTheSearchKey) {
  TempFolder folder;
  std::filesystem::copy_file(testing_support::DemoArchive(), "CATALOG.VRX");
  platform::ScriptedTerminal terminal;
  terminal.Enter();  // the opening screen; the main menu then waits
  RunWholeProgram(terminal);
  ASSERT_EQ(terminal.Waits().size(), 2u);
  const VirtualScreen& main_screen = terminal.Waits()[1];
  EXPECT_EQ(main_screen.RowText(5, 32, 79), "║          HOW TO USE THIS CATALOGUE           ║");
  EXPECT_EQ(main_screen.RowText(9, 32, 79), "║ Press / to find a word in every listing.     ║");
}

TEST(Application, QuitEndsTheRunAndDeletesTheWorkingFiles) {
  TempFolder folder;
  WriteCatalogue({"Index of programs", "Quit"});
  WriteFile("ORDER.DAT", "kept\r\n");
  platform::ScriptedTerminal terminal;
  terminal.Enter().Enter().Enter();  // the opening screen, the index and back
  terminal.Extended(kDown).Enter();  // "Quit"
  EXPECT_EQ(RunWholeProgram(terminal), 0);
  EXPECT_EQ(terminal.EventsLeft(), 0u);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"CATALOG.VRX", "ORDER.DAT"}));
  EXPECT_EQ(testing_support::ReadFile("ORDER.DAT"), "kept\r\n");
  EXPECT_EQ(terminal.LastPresented().ToString(), std::string(24, '\n'))
      << "the start-up screen comes back";
  EXPECT_TRUE(terminal.Restored());
}

// Quit removes only the texts the run extracted: a letterhead and a screen file that lay in the
// folder before (an author's texts, or what a killed run left) stay as they were.
TEST(Application, QuitLeavesTheTextsTheRunDidNotExtract) {
  TempFolder folder;
  WriteCatalogue({"Quit"});
  WriteFile("Lethead.Dat", "an author's letterhead\r\n");
  WriteFile("NOTES.TXT", "an author's notes\r\n");
  platform::ScriptedTerminal terminal;
  terminal.Enter().Enter();
  EXPECT_EQ(RunWholeProgram(terminal), 0);
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"CATALOG.VRX", "Lethead.Dat", "NOTES.TXT"}));
  EXPECT_EQ(testing_support::ReadFile("Lethead.Dat"), "an author's letterhead\r\n");
}

struct QuitCase {
  const char* line;
  bool quits;
};

TEST(Application, OnlyLinesBeginningWithQuitEndTheLoop) {
  const std::vector<QuitCase> cases = {
      {"Quit", true},  {"Quit now", true}, {"Quitting time", true},
      {"quit", false}, {" Quit", false},   {"QUIT", false},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    WriteCatalogue({c.line, "Quit"});
    platform::ScriptedTerminal terminal;
    terminal.Enter().Enter();  // the opening screen, then the first item
    const int code = RunWholeProgram(terminal);
    if (c.quits) {
      EXPECT_EQ(code, 0) << c.line;
      EXPECT_EQ(terminal.Waits().size(), 2u) << c.line;
    } else {
      // The line names no file: the main menu comes back and waits for the next key.
      EXPECT_EQ(code, 255) << c.line;
      EXPECT_EQ(terminal.Waits().size(), 3u) << c.line;
      EXPECT_EQ(terminal.Waits().back().At(2, 4).attr, 0x70) << c.line;
    }
  }
}

TEST(Application, EscInTheMainMenuActsOnTheUnchangedLine) {
  TempFolder folder;
  WriteCatalogue({"Index of programs", "Quit"});
  platform::ScriptedTerminal terminal;
  terminal.Enter().Key(platform::kCharEsc).Extended(kDown).Key(platform::kCharEsc);
  EXPECT_EQ(RunWholeProgram(terminal), 255);
  // Esc before any pick: an empty line names no file, the menu comes back; the same again.
  EXPECT_EQ(terminal.Waits().size(), 5u);
  EXPECT_EQ(terminal.Waits()[3].At(2, 5).attr, 0x70);
  EXPECT_EQ(terminal.Waits()[4].At(2, 4).attr, 0x70) << "a new pass puts the bar on item 1";
}

// A catalogue without its screens and main menu: each missing member shows its message, once.
TEST(Application, WithoutAMainMenuTheRunEndsAfterOneRoundOfMessages) {
  TempFolder folder;
  testing_support::WriteCatalogArchive({{"Index.Dat", CrLf({"a listing"})}});
  platform::ScriptedTerminal terminal;
  terminal.Enter();
  testing::internal::CaptureStderr();
  const int code = RunWholeProgram(terminal);
  const std::string error = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_EQ(terminal.EventsLeft(), 0u);
  EXPECT_EQ(terminal.ElapsedMilliseconds(), 3000 + 3000 + 3000 + 4000)
      << "both screens' message, then the menu's two messages, once";
  EXPECT_NE(error.find("MainMenu.Dat"), std::string::npos) << error;
  EXPECT_NE(error.find(folder.Path()), std::string::npos) << error;
  EXPECT_NE(error.find("MainMenu.Dat: not in the archive"), std::string::npos) << error;
  EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
  EXPECT_EQ(FolderEntries(), std::vector<std::string>{"CATALOG.VRX"});
  EXPECT_TRUE(terminal.Restored());
  EXPECT_EQ(terminal.LastPresented().ToString(), std::string(24, '\n'));
}

TEST(Application, ACategoryLineWithoutANameShowsTheMenuAgain) {
  const std::vector<std::string> lines = {"Index of programs ", "Games", "",
                                          "Games                      GAMES.MNU"};
  for (const auto& line : lines) {
    TempFolder folder;
    WriteCatalogue({line, "Quit"});
    WriteFile("Index.Dat", "listing\r\n");
    platform::ScriptedTerminal terminal;
    terminal.Enter().Enter().Extended(kDown).Enter();
    EXPECT_EQ(RunWholeProgram(terminal), 0) << line;
    EXPECT_EQ(terminal.Waits().size(), 4u) << "no file was read for '" << line << "'";
    EXPECT_TRUE(Exists("Index.Dat")) << line;
  }
}

}  // namespace
