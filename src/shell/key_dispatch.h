// The program's keys, composed in one place: the key hook that every key of a listing passes
// through (the orders' F1 and F3, the search's "/"), and the search, which "/" opens in the menus.
#pragma once

#include "platform/base/key_codes.h"

namespace shell {

// F1 shows the help screen and F3 puts the highlighted listing line on the order; "/" asks for a
// text and searches for it, and comes back as 0.
void ProgramKeyHook(platform::KeyCode& key);

// Installs both for the run: the key hook as the kit's start-up hook, the search in the file menu.
void InstallKeyDispatch();

}  // namespace shell
