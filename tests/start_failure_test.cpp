// A start in a folder that cannot be written: no permission, a read-only mount, a full disk. The
// run ends by itself with exit code 1, and its line names the real cause, not a missing archive.
// Each case runs in a child process with a private mount namespace whose folder is a small tmpfs,
// so that it needs no root and behaves the same for root and for an ordinary user.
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
#include <string>

#include "platform/files/files.h"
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
  EXPECT_EQ(run.errors, "catalog: cannot read the main menu MainMenu.Dat in " +
                            platform::CurrentFolder() + ": MainMenu.Dat: cannot write (" + c.cause +
                            ").\n");
}

INSTANTIATE_TEST_SUITE_P(
    Folders, StartFailureTest,
    testing::Values(StartCase{"NoPermission", Unwritable::kNoPermission, "Permission denied"},
                    StartCase{"ReadOnly", Unwritable::kReadOnly, "Read-only file system"},
                    StartCase{"Full", Unwritable::kFull, "No space left on device"}),
    testing_support::CaseName());

}  // namespace
