// Installed terminfo entries and their capabilities.
#include "support/terminfo_entries.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <utility>

#include "platform/render/terminal_capabilities.h"
#include "platform/terminal/terminfo_entry.h"

// Last: the header defines every capability's long name as a macro.
#include <term.h>

namespace testing_support {
namespace {

// The folders the terminfo library searches by default, in its order, as the library's own
// `infocmp -D` reports them; none when it cannot be asked.
std::vector<std::string> TerminfoFolders() {
  std::vector<std::string> folders;
  FILE* const lister = popen("infocmp -D", "r");
  if (lister == nullptr) return folders;
  char line[4096];
  while (std::fgets(line, sizeof line, lister) != nullptr) {
    std::string folder = line;
    while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r')) folder.pop_back();
    if (!folder.empty()) folders.push_back(folder);
  }
  if (pclose(lister) != 0) {
    std::fprintf(stderr, "infocmp -D failed: no terminfo folders to read\n");
    folders.clear();
  }
  return folders;
}

}  // namespace

std::map<char, std::vector<std::string>> InstalledTerminfoEntries() {
  std::map<char, std::vector<std::string>> entries;
  std::set<std::string> names;
  std::set<std::pair<dev_t, ino_t>> files;
  for (const std::string& root : TerminfoFolders()) {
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
