// Helpers for headless tests: a fresh working folder per test, files in it, and running code or the
// whole program against the scripted terminal.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen/scripted_terminal.h"
#include "support/named_cases.h"

namespace testing_support {

// A new empty folder that is the current directory while the object lives.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

void WriteFile(const std::string& name, std::string_view bytes);
std::string ReadFile(const std::string& name);
bool Exists(const std::string& name);
// The entries of the current directory, sorted.
std::vector<std::string> FolderEntries();
// A menu line: `text` in columns 1-26 (cut or padded with blanks), then `name` from column 27.
std::string MenuLine(const std::string& text, const std::string& name);
// Lines joined with CR LF after each.
std::string CrLf(const std::vector<std::string>& lines);

// Runs `body` as one run of the program on `terminal` (console, kit and heap started); returns
// the exit code.
int RunBody(platform::ScriptedTerminal& terminal, const std::function<void()>& body);
// Runs the whole program on `terminal` as it starts on CATALOG.VRX: the folder claimed first, then
// the run; a claim that fails writes its line to standard error and gives exit code 1, with the
// terminal untouched. Returns the exit code.
int RunWholeProgram(platform::ScriptedTerminal& terminal);

// The demo catalogue's source folder.
std::string DemoFolder();
// The demo catalogue as the build packs it.
std::string DemoArchive();

// Packs the members (name, content) into CATALOG.VRX in the current directory.
using Members = std::vector<std::pair<std::string, std::string>>;
void WriteCatalogArchive(const Members& members);

}  // namespace testing_support
