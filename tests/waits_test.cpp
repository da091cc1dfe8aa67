// What each wait of a whole run shows of the cursor and takes of the mouse, on the demo catalogue:
// the cursor shows only while a field of the order form is typed, the mouse is taken only while
// a menu or a listing waits for a key.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/key_codes.h"
#include "platform/screen/screen.h"
#include "support/test_support.h"

namespace {

using platform::Awaited;
using platform::CursorShape;
using platform::VirtualScreen;

constexpr std::uint8_t kDown = platform::kScanDown;

bool Shows(const VirtualScreen& screen, const std::string& text) {
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    if (screen.RowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// A listing waiting for a key: the hint box below the listing's box, and no help window over it.
bool ShowsAListing(const VirtualScreen& screen) {
  return Shows(screen, "Anytime you see a listing you wish to order") &&
         screen.At(1, 1).character == 0xDA && screen.At(3, 2).character != 0xDA;
}

// A menu waiting for a key: its last row, and no window over it.
bool ShowsAMenu(const VirtualScreen& screen) {
  return Shows(screen, " Press <Enter> to Select ") && !Shows(screen, "Find in every listing");
}

// A field of the order form being typed: the form is up, its question not yet.
bool TypesAField(const VirtualScreen& screen) {
  return Shows(screen, " Enter your name       : ") &&
         !Shows(screen, "Are the above entries correct?");
}

void Field(platform::ScriptedTerminal& terminal, const std::string& text) {
  terminal.Type(text).Enter();
}

TEST(Waits, TheCursorShowsOnlyInTheFormsFieldsAndTheMouseOnlyInMenusAndListings) {
  testing_support::TempFolder folder;
  std::filesystem::copy_file(testing_support::DemoArchive(), "CATALOG.VRX");
  setenv("CATALOG_PRINTER", ("file:" + folder.Path() + "/printer.out").c_str(), 1);
  platform::ScriptedTerminal terminal;
  terminal.Enter();                                      // the opening screen
  terminal.Enter();                                      // the index
  terminal.Extended(kDown).Extended(platform::kScanF1);  // its help screen
  terminal.Enter();
  terminal.Extended(platform::kScanF3).Key(platform::kCharEsc);
  terminal.Extended(kDown).Enter();  // "Games & Puzzles"
  terminal.Enter();                  // its first listing
  terminal.Key(platform::kCharEsc);
  terminal.Extended(platform::kScanEnd).Enter();  // "Return to Main Menu"
  for (int i = 0; i < 9; ++i) terminal.Extended(kDown);
  terminal.Enter();  // "Print Order Form"
  for (const char* text : {"Jane", "1 Elm St", "Oak", "OR", "97000", "555"}) Field(terminal, text);
  terminal.Key('n');  // the form again
  for (const char* text : {"Jane", "1 Elm St", "Oak", "OR", "97000", "555"}) Field(terminal, text);
  terminal.Key('y');
  terminal.Key('n');  // no copy; the order is deleted
  for (int i = 0; i < 9; ++i) terminal.Extended(kDown);
  terminal.Enter();  // "Print Order Form" again: the notice that there is no order
  terminal.Key(' ');
  terminal.Extended(platform::kScanEnd).Enter();  // "Quit"
  EXPECT_EQ(testing_support::RunWholeProgram(terminal), 0);
  unsetenv("CATALOG_PRINTER");
  EXPECT_EQ(terminal.EventsLeft(), 0u);

  const auto& waits = terminal.Waits();
  const auto& kinds = terminal.WaitKinds();
  ASSERT_EQ(waits.size(), kinds.size());
  int listings = 0, menus = 0, fields = 0;
  for (std::size_t i = 0; i < waits.size(); ++i) {
    const VirtualScreen& screen = waits[i];
    const bool listing = ShowsAListing(screen);
    const bool menu = ShowsAMenu(screen);
    const bool field = TypesAField(screen);
    listings += listing;
    menus += menu;
    fields += field;
    EXPECT_EQ(kinds[i] == Awaited::kKeysAndMouse, listing || menu) << "wait " << i << ":\n"
                                                                   << screen.ToString();
    EXPECT_EQ(screen.cursor_shape != CursorShape::kHidden, field) << "wait " << i << ":\n"
                                                                  << screen.ToString();
    if (field) {
      EXPECT_GE(screen.cursor_column, 36) << "wait " << i;
      EXPECT_LE(screen.cursor_column, 70) << "wait " << i;
    }
  }
  EXPECT_EQ(listings, 5) << "the index four times (before Down, F1, F3, Esc), the category's once";
  // The main menu: Enter; Down, Enter; nine Downs and Enter, twice; End, Enter. The category menu:
  // Enter; End, Enter.
  EXPECT_EQ(menus, 1 + 2 + 10 + 10 + 2 + 1 + 2);
  EXPECT_EQ(fields, 2 * (25 + 6)) << "a wait for each of the 25 characters and 6 Enters, twice";
}

}  // namespace
