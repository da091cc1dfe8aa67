// Category menus.
#include "shell/category_menu.h"

#include "browser/listing_browser.h"
#include "catalogue/format.h"
#include "catalogue/working_files.h"
#include "menus/file_menu.h"
#include "platform/textui/console.h"
#include "platform/textui/kit.h"

namespace shell {

void RunCategoryMenu() {
  platform::HideCursor();
  catalogue::CurrentFile = catalogue::NameColumns(menus::SelectedLine);
  menus::MenuFileName = catalogue::CurrentFile;
  catalogue::ExtractMember();
  menus::MenuColumn = 1;
  menus::MenuRow = 2;
  menus::MenuWidth = catalogue::kMenuItemWidth;
  for (;;) {
    platform::ClearScreen();
    // A listing visited from the menu gives the cursor back when it ends.
    platform::HideCursor();
    // A menu ended without a pick, or one that could not be read, ends like "Return": acting on
    // the unchanged SelectedLine would visit the menu's own file or the last listing again. Nor
    // does it leave the main menu a line to act on: Esc there shows the main menu again, as after
    // "Return", instead of opening this menu again or the last listing as a menu.
    if (menus::ShowFileMenu() != menus::MenuEnd::kPicked) {
      menus::SelectedLine.Clear();
      return;
    }
    if (menus::SelectedLine.View().starts_with(catalogue::kReturnPrefix)) return;
    catalogue::CurrentFile = catalogue::NameColumns(menus::SelectedLine);
    if (catalogue::NamesAFile(catalogue::CurrentFile)) browser::VisitListing();
  }
}

}  // namespace shell
