// The program's spine: the opening screen with its banner, the main screen, and the main menu loop
// with its dispatch to the index of programs, the order operations and the category menus.
#pragma once

#include <string_view>

#include "catalogue/format.h"
#include "menus/file_menu.h"
#include "platform/base/text.h"
#include "platform/screen/terminal.h"

namespace shell {

// The ScreenFile (OpenScrn.Dat, MainScrn.Dat) that ShowScreenFile shows.
extern platform::Text<255> ScreenFileName;

// Writes the screen file's lines one after the other at the cursor, at most 24 of them.
void ShowScreenFile();
// Shows the main menu over MAINMENU.DAT; how it ended.
menus::MenuEnd ShowMainMenu();
// Opening screen, main screen, main menu loop and the final deletions. False when the main menu
// could not be read, which ends the loop.
bool RunApplication();

// One whole run of the program on `terminal`, on the catalogue archive `archive` of the current
// directory; returns the exit code.
int RunProgram(platform::Terminal& terminal, std::string_view archive = catalogue::kArchiveFile);

}  // namespace shell
