// Category menus.
#include "shell/category_menu.h"

#include "browser/listing_browser.h"
#include "catalogue/working_files.h"
#include "menus/file_menu.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"

void RunCategoryMenu() {
  platform::HideCursor();
  CurrentFile = platform::Columns(SelectedLine, 27, 38);
  MenuFileName = CurrentFile;
  ExtractMember();
  MenuColumn = 1;
  MenuRow = 2;
  MenuWidth = 26;
  for (;;) {
    platform::ClearScreen();
    // A menu ended without a pick, or one that could not be read, ends like "Return": acting on
    // the unchanged SelectedLine would visit the menu's own file or the last listing again.
    if (ShowFileMenu() != MenuEnd::kPicked) return;
    if (platform::Head(SelectedLine, 6) == "Return") return;
    CurrentFile = platform::Columns(SelectedLine, 27, 38);
    if (!CurrentFile.Empty() && CurrentFile.At(1) != ' ') VisitListing();
  }
}
