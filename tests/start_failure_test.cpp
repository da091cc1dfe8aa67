// A start needs its catalogue: a folder without the catalogue archive, with one that is no LHA
// archive or cannot be read, or a folder that cannot be written (no permission, a read-only mount,
// a full disk). The start ends with exit code 1 and one line that names the real cause, before the
// terminal is touched and before anything in the folder is written or deleted. The folders that
// cannot be written are made in a child process with a private mount namespace whose folder is a
// small tmpfs, so that they need no root and behave the same for root and for an ordinary user.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/files.h"
#include "support/privileges.h"
#include "support/test_support.h"

namespace {

using testing_support::PrintTo;
using testing_support::TempFolder;

enum class Unwritable { kNoPermission, kReadOnly, kFull };

struct StartCase {
  const char* name;
  Unwritable how;
  const char* cause;  // the system's words for the failed write
};

bool WriteText(const char* path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return out.good();
}

// In the child: a user and mount namespace of its own, mapped to the caller's ids, with `folder`
// a fresh tmpfs holding the demo catalogue, then made unwritable. Returns an error text or "".
std::string PrepareFolder(const std::string& folder, Unwritable how) {
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
    return std::string("unshare: ") + std::strerror(errno);
  }
  if (!WriteText("/proc/self/setgroups", "deny") ||
      !WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
    return "cannot map the ids";
  }
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=256k,mode=0755") != 0 ||
      chdir(folder.c_str()) != 0) {
    return std::string("mount: ") + std::strerror(errno);
  }
  std::error_code error;
  std::filesystem::copy_file(testing_support::DemoArchive(), "CATALOG.VRX", error);
  if (error) return "copy: " + error.message();
  switch (how) {
    case Unwritable::kNoPermission: {
      // Without capabilities the namespace's root is an ordinary owner of a folder it may not
      // write.
      if (chmod(".", 0555) != 0) return "chmod";
      __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
      __user_cap_data_struct none[2] = {};
      if (syscall(SYS_capset, &header, none) != 0) return "capset";
      break;
    }
    case Unwritable::kReadOnly:
      if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        return std::string("remount: ") + std::strerror(errno);
      }
      break;
    case Unwritable::kFull: {
      const int fd = open("FILL", O_WRONLY | O_CREAT, 0644);
      const std::string block(4096, 'x');
      while (write(fd, block.data(), block.size()) > 0) {
      }
      close(fd);
      break;
    }
  }
  return "";
}

struct ChildRun {
  int exit_code = -1;
  std::string errors;  // its standard error
};

// Runs the whole program in a child whose folder is made unwritable `how`; the child adds a line
// for each entry the run left besides the archive and the filler.
ChildRun RunInUnwritableFolder(const std::string& folder, Unwritable how) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipe_ends[1], STDERR_FILENO);
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    const std::string problem = PrepareFolder(folder, how);
    if (!problem.empty()) {
      std::fprintf(stderr, "cannot prepare the folder: %s\n", problem.c_str());
      _exit(99);
    }
    platform::ScriptedTerminal terminal;
    terminal.Enter();  // the opening screen
    const int code = testing_support::RunWholeProgram(terminal);
    for (const std::string& entry : testing_support::FolderEntries()) {
      if (entry != "CATALOG.VRX" && entry != "FILL")
        std::fprintf(stderr, "left: %s\n", entry.c_str());
    }
    if (!terminal.Waits().empty() || terminal.EventsLeft() != 1) {
      std::fprintf(stderr, "the terminal was used\n");
    }
    std::fflush(stderr);
    _exit(code);
  }
  close(pipe_ends[1]);
  ChildRun run;
  char buffer[4096];
  ssize_t got;
  while ((got = read(pipe_ends[0], buffer, sizeof buffer)) > 0) run.errors.append(buffer, got);
  close(pipe_ends[0]);
  int status = 0;
  if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  return run;
}

class StartFailureTest : public testing::TestWithParam<StartCase> {};

TEST_P(StartFailureTest, TheLineNamesTheRealCause) {
  const StartCase& c = GetParam();
  TempFolder folder;
  const ChildRun run = RunInUnwritableFolder(folder.Path(), c.how);
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.errors, "catalog: cannot work in " + platform::CurrentFolder() +
                            ": the folder cannot be written (" + c.cause + ").\n");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, StartFailureTest,
    testing::Values(StartCase{"NoPermission", Unwritable::kNoPermission, "Permission denied"},
                    StartCase{"ReadOnly", Unwritable::kReadOnly, "Read-only file system"},
                    StartCase{"Full", Unwritable::kFull, "No space left on device"}),
    testing_support::CaseName());

// Folders that hold no catalogue the program can read. Nothing in them changes.
struct RefusedStartCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // the folder's files before the start
  std::function<void()> plant = {};                        // more, where files cannot say it
  std::string line;  // standard error, with "{folder}" for the folder
  bool as_ordinary_user = false;
};

// The bytes of a few kilobytes of noise, the same in every run.
std::string Noise() {
  std::mt19937 random(26);
  std::string bytes(8192, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// The files of the folder and what they hold.
std::map<std::string, std::string> FolderFiles() {
  std::map<std::string, std::string> files;
  for (const std::string& entry : testing_support::FolderEntries()) {
    std::filesystem::permissions(entry, std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::add);
    files[entry] = std::filesystem::is_regular_file(entry) ? testing_support::ReadFile(entry) : "";
  }
  return files;
}

class RefusedStartTest : public testing::TestWithParam<RefusedStartCase> {};

TEST_P(RefusedStartTest, EndsWithItsLineAndTouchesNothing) {
  const RefusedStartCase& c = GetParam();
  TempFolder folder;
  for (const auto& [name, content] : c.files) testing_support::WriteFile(name, content);
  if (c.plant) c.plant();
  const std::vector<std::string> entries = testing_support::FolderEntries();
  platform::ScriptedTerminal terminal;
  terminal.Enter();  // the opening screen
  std::optional<testing_support::WithoutFilePrivileges> ordinary_user;
  if (c.as_ordinary_user) ordinary_user.emplace();
  testing::internal::CaptureStderr();
  const int code = testing_support::RunWholeProgram(terminal);
  const std::string errors = testing::internal::GetCapturedStderr();
  ordinary_user.reset();
  EXPECT_EQ(code, 1);
  std::string line = c.line;
  line.replace(line.find("{folder}"), 8, platform::CurrentFolder());
  EXPECT_EQ(errors, line + "\n");
  EXPECT_TRUE(terminal.Waits().empty()) << "the terminal is not touched";
  EXPECT_EQ(terminal.EventsLeft(), 1u);
  EXPECT_EQ(testing_support::FolderEntries(), entries);
  std::map<std::string, std::string> expected(c.files.begin(), c.files.end());
  if (!c.plant) {
    EXPECT_EQ(FolderFiles(), expected) << "every file holds what it held";
  }
}

// An author's source folder: the catalogue's texts, not yet packed.
const std::vector<std::pair<std::string, std::string>> kSources = {
    {"OpenScrn.Dat", "opening\r\n"},
    {"MainScrn.Dat", "main\r\n"},
    {"MainMenu.Dat", "MAIN\r\nIndex of programs\r\nQuit\r\n"},
    {"Index.Dat", "a listing\r\n"},
    {"LETHEAD.DAT", "the vendor\r\n"},
};

const char kNoArchive[] = "catalog: no catalogue archive CATALOG.VRX in {folder}.";
const char kNoLhaArchive[] =
    "catalog: cannot read the catalogue in {folder}: CATALOG.VRX: not an LHA archive.";

INSTANTIATE_TEST_SUITE_P(
    Folders, RefusedStartTest,
    testing::Values(
        RefusedStartCase{.name = "AnAuthorsSourceFolder", .files = kSources, .line = kNoArchive},
        RefusedStartCase{.name = "AnEmptyFolder", .files = {}, .line = kNoArchive},
        RefusedStartCase{.name = "AnArchiveOfText",
                         .files = {{"CATALOG.VRX", "MAIN\r\nQuit\r\n"}},
                         .line = kNoLhaArchive},
        RefusedStartCase{
            .name = "AnArchiveOfNoise", .files = {{"CATALOG.VRX", Noise()}}, .line = kNoLhaArchive},
        RefusedStartCase{
            .name = "AnEmptyArchive", .files = {{"CATALOG.VRX", ""}}, .line = kNoLhaArchive},
        RefusedStartCase{.name = "AnArchiveThatCannotBeRead",
                         .files = {},
                         .plant =
                             [] {
                               std::filesystem::copy_file(testing_support::DemoArchive(),
                                                          "CATALOG.VRX");
                               ASSERT_EQ(chmod("CATALOG.VRX", 0200), 0);
                             },
                         .line = "catalog: cannot read the catalogue in {folder}: CATALOG.VRX: "
                                 "cannot open (Permission denied).",
                         .as_ordinary_user = true},
        RefusedStartCase{.name = "AnArchiveThatIsANamedPipe",
                         .files = {},
                         .plant = [] { ASSERT_EQ(mkfifo("CATALOG.VRX", 0644), 0); },
                         .line = "catalog: cannot read the catalogue in {folder}: CATALOG.VRX: a "
                                 "named pipe, not a plain file."}),
    testing_support::CaseName());

}  // namespace
