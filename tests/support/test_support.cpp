// Helpers for headless tests.
#include "support/test_support.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "catalogue/format.h"
#include "pack/archive/archive_writer.h"
#include "platform/textui/program_run.h"
#include "shell/application.h"
#include "shell/working_folder.h"

namespace testing_support {

// Gives each test a fresh working folder and the means to fill it, inspect it and run the program
// in it. TempFolder changes the working folder of the whole process, so the relative names used by
// the other helpers, CATALOG.VRX among them, resolve inside it until it is destroyed. The run
// helpers drive the program on a scripted terminal.
TempFolder::TempFolder() {
  char previous[4096];
  if (getcwd(previous, sizeof previous) == nullptr) throw std::runtime_error("getcwd");
  previous_ = previous;
  std::string pattern = std::filesystem::temp_directory_path() / "catalog-test-XXXXXX";
  // mkdtemp replaces the XXXXXX in place, so afterwards the pattern holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  path_ = pattern;
  if (chdir(path_.c_str()) != 0) throw std::runtime_error("chdir");
}

TempFolder::~TempFolder() {
  // The process leaves the folder before deleting it; if it cannot go back, the folder stays.
  if (chdir(previous_.c_str()) != 0) return;
  std::error_code ignored;
  // A test may have taken away the owner's permissions on the folder, and without them its entries
  // could not be removed. Errors are ignored because a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as an empty string, just like an empty file; Exists tells a
// missing one apart.
std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool Exists(const std::string& name) {
  struct stat info;
  // lstat does not follow links, so a dangling symbolic link counts as existing.
  return lstat(name.c_str(), &info) == 0;
}

std::vector<std::string> FolderEntries() {
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    entries.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified, so sorting makes the list comparable with a fixed one.
  std::sort(entries.begin(), entries.end());
  return entries;
}

std::string MenuLine(const std::string& text, const std::string& name) {
  std::string line = text;
  // Resizing pads or cuts to 26: a text of 5 characters gains 21 spaces, one of 30 loses its last
  // 4.
  line.resize(26, ' ');
  return line + name;
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

int RunBody(platform::ScriptedTerminal& terminal, const std::function<void()>& body) {
  return platform::RunProgramOn(terminal, body);
}

int RunWholeProgram(platform::ScriptedTerminal& terminal) {
  // The lock is a local of this function, so it outlives the run of the program below.
  platform::FolderLock lock;
  const std::string refusal = shell::ClaimWorkingFolder(lock, catalogue::kArchiveFile);
  if (!refusal.empty()) {
    std::fprintf(stderr, "%s\n", refusal.c_str());
    return 1;
  }
  return shell::RunProgram(terminal);
}

std::string DemoFolder() {
  return std::string(SOURCE_DIR) + "/demo";
}

std::string DemoArchive() {
  return std::string(BINARY_DIR) + "/demo/CATALOG.VRX";
}

void WriteCatalogArchive(const Members& members) {
  std::vector<pack::archive::Member> packed;
  for (const auto& [name, content] : members) packed.push_back({name, content, 0});
  const pack::archive::PackResult result = pack::archive::WriteArchive("CATALOG.VRX", packed);
  // An error from the writer is thrown, so a test does not carry on without its archive.
  if (!result.error.empty()) throw std::runtime_error("packing failed: " + result.error);
}

}  // namespace testing_support
