// Category menus: the category menu file named in columns 27-38 of the picked main-menu line is
// extracted and shown; each picked line visits the listing it names, until "Return".
#pragma once

namespace shell {

// Leaves the category menu file on disk; the caller deletes it. Left without a pick (Esc,
// Ctrl+Enter, a menu that cannot be read) it ends as "Return" does, with SelectedLine empty, so
// that it names no file for the main menu to act on.
void RunCategoryMenu();

}  // namespace shell
