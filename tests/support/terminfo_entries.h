// The terminfo entries installed on this machine, for tests that run over every one of them.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/terminal_capabilities.h"

namespace testing_support {

// The names of the entries in the terminfo library's own folders (as `infocmp -D` lists them),
// one name for each entry file (aliases left out), grouped by the folder they are in: the first
// character of their names.
std::map<char, std::vector<std::string>> InstalledTerminfoEntries();

// The capabilities of the entry `name`, as the terminal reads them; none when it cannot be loaded.
std::optional<platform::TerminalCapabilities> EntryCapabilities(const std::string& name);

}  // namespace testing_support
