// Installed terminfo entries and their capabilities.
#include "support/terminfo_entries.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

// Last: the header defines every capability's long name as a macro.
#include <term.h>

namespace testing_support {

std::map<char, std::vector<std::string>> InstalledTerminfoEntries() {
  std::map<char, std::vector<std::string>> entries;
  std::set<std::string> names;
  std::set<std::pair<dev_t, ino_t>> files;
  for (const char* root : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
    std::error_code error;
    for (const auto& folder : std::filesystem::directory_iterator(root, error)) {
      for (const auto& file : std::filesystem::directory_iterator(folder.path(), error)) {
        const std::string name = file.path().filename().string();
        struct stat status {};
        if (name.empty() || stat(file.path().c_str(), &status) != 0) continue;
        // An alias is a link to the entry's file: each file once, each name once.
        if (!files.insert({status.st_dev, status.st_ino}).second) continue;
        if (!names.insert(name).second) continue;
        entries[name[0]].push_back(name);
      }
    }
  }
  for (auto& [letter, list] : entries) std::sort(list.begin(), list.end());
  return entries;
}

std::optional<platform::TerminalCapabilities> EntryCapabilities(const std::string& name) {
  int error = 0;
  const bool loaded = setupterm(name.c_str(), -1, &error) == 0;  // OK
  std::optional<platform::TerminalCapabilities> caps;
  if (loaded) caps = platform::ReadTerminalCapabilities();
  // An entry it refuses (a hardcopy terminal, say) is loaded all the same.
  if (cur_term != nullptr) del_curterm(cur_term);
  return caps;
}

}  // namespace testing_support
