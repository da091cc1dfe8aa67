// What a run that ended without a word (kill -9 during an extraction) leaves: its temporary
// extraction files. The next start removes those whose process is gone and no other file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace {

using testing_support::FolderEntries;
using testing_support::TempFolder;
using testing_support::WriteFile;

// A process number that no process has: that of a child that has ended and been waited for.
pid_t EndedProcess() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

std::string Temporary(pid_t process, int attempt) {
  return ".catalog-extract-" + std::to_string(process) + "-" + std::to_string(attempt);
}

TEST(Leftovers, TheStartRemovesTheTemporaryFilesOfEndedRuns) {
  TempFolder folder;
  std::filesystem::copy_file(testing_support::DemoArchive(), "CATALOG.VRX");
  const pid_t ended = EndedProcess();
  const std::vector<std::string> stale = {Temporary(ended, 0), Temporary(ended, 12),
                                          Temporary(getpid(), 0)};
  // A running process's file (the parent of the tests runs), and names of another form.
  const std::vector<std::string> kept = {Temporary(getppid(), 0), ".catalog-extract-x-0",
                                         ".catalog-extract-" + std::to_string(ended), "ORDER.DAT"};
  for (const auto& name : stale) WriteFile(name, "half a member");
  for (const auto& name : kept) WriteFile(name, "kept");

  platform::ScriptedTerminal terminal;
  terminal.Enter().Extended(platform::kScanEnd).Enter();  // the opening screen, then Quit
  EXPECT_EQ(testing_support::RunWholeProgram(terminal), 0);

  std::vector<std::string> expected = kept;
  expected.push_back("CATALOG.VRX");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FolderEntries(), expected);
}

}  // namespace
