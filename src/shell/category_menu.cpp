// Category menus.
#include "shell/category_menu.h"

#include "browser/listing_browser.h"
#include "catalogue/format.h"
#include "catalogue/working_files.h"
#include "menus/file_menu.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"

void RunCategoryMenu() {
  platform::HideCursor();
  CurrentFile = catalogue::NameColumns(SelectedLine);
  MenuFileName = CurrentFile;
  ExtractMember();
  MenuColumn = 1;
  MenuRow = 2;
  MenuWidth = catalogue::kMenuItemWidth;
  for (;;) {
    platform::ClearScreen();
    // A menu ended without a pick, or one that could not be read, ends like "Return": acting on
    // the unchanged SelectedLine would visit the menu's own file or the last listing again.
    if (ShowFileMenu() != MenuEnd::kPicked) return;
    if (SelectedLine.View().starts_with(catalogue::kReturnPrefix)) return;
    CurrentFile = catalogue::NameColumns(SelectedLine);
    if (catalogue::NamesAFile(CurrentFile)) VisitListing();
  }
}
