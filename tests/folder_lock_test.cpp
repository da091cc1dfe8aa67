// One program per folder where the kernel keeps no lock for it (here: a folder the program may
// write and enter but not read, so that it cannot open it to lock it): a lock file made
// exclusively keeps a second program out, one whose process is gone is replaced, and each kind of
// lock keeps out a program that takes the other. Where neither can be taken the refusal says why.
// The permission cases run as an ordinary user would (the superuser without the capabilities
// that pass over a folder's mode).
#include "platform/files/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/privileges.h"
#include "support/test_support.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WithoutFilePrivileges;
using testing_support::WriteFile;

const std::string kLockFile(platform::kLockFileName);

// "unit_tests (process 1234)", as the lock names a process of this test program.
std::string Named(pid_t process) {
  std::string name = ReadFile("/proc/self/comm");
  name = name.substr(0, name.find('\n'));
  return name + " (process " + std::to_string(process) + ")";
}

std::string HostName() {
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

bool Exists(const std::string& name) {
  struct stat info;
  return lstat(name.c_str(), &info) == 0;
}

// A second process that takes the lock on the current folder and holds it until it is ended or
// killed.
class OtherProgram {
 public:
  explicit OtherProgram(bool as_ordinary_user) {
    int result[2], end[2];
    if (pipe(result) != 0 || pipe(end) != 0) throw std::runtime_error("pipe");
    process_ = fork();
    if (process_ == 0) {
      close(result[0]);
      close(end[1]);
      {
        std::optional<WithoutFilePrivileges> ordinary_user;
        if (as_ordinary_user) ordinary_user.emplace();
        platform::FolderLock lock;
        const std::string taken = lock.Take(".") + "\n";
        (void)!write(result[1], taken.data(), taken.size());
        char byte;
        (void)!read(end[0], &byte, 1);  // until the test ends it
      }
      _exit(0);
    }
    close(result[1]);
    close(end[0]);
    end_ = end[1];
    char buffer[512];
    ssize_t got;
    while ((got = read(result[0], buffer, sizeof buffer)) > 0) {
      taken_.append(buffer, static_cast<std::size_t>(got));
      if (taken_.ends_with('\n')) break;
    }
    close(result[0]);
    taken_.pop_back();
  }
  ~OtherProgram() { End(); }

  pid_t Process() const { return process_; }
  // What its Take returned.
  const std::string& Taken() const { return taken_; }
  // It gives the lock back and ends.
  void End() { Stop(0); }
  // It is killed outright.
  void Kill() { Stop(SIGKILL); }

 private:
  void Stop(int signal) {
    if (end_ < 0) return;
    if (signal != 0) kill(process_, signal);
    close(end_);
    end_ = -1;
    int status;
    waitpid(process_, &status, 0);
  }

  pid_t process_ = -1;
  int end_ = -1;
  std::string taken_;
};

// A folder that can be written and entered but not read: the kernel's lock cannot be taken.
void MakeUnreadable() {
  ASSERT_EQ(chmod(".", 0300), 0);
}

TEST(FolderLock, WithoutTheKernelsLockALockFileKeepsASecondProgramOut) {
  TempFolder folder;
  MakeUnreadable();
  OtherProgram first(true);
  ASSERT_EQ(first.Taken(), "");
  WithoutFilePrivileges ordinary_user;
  EXPECT_TRUE(Exists(kLockFile));
  platform::FolderLock second;
  EXPECT_EQ(second.Take("."), "is in use by " + Named(first.Process()));
  first.End();
  EXPECT_FALSE(Exists(kLockFile)) << "the holder removes its lock file at the end";
  EXPECT_EQ(second.Take("."), "");
  EXPECT_TRUE(ReadFile(kLockFile).starts_with(std::to_string(getpid()) + " "));
}

TEST(FolderLock, TheLockFileOfAKilledProgramIsStaleAndReplaced) {
  TempFolder folder;
  MakeUnreadable();
  OtherProgram killed(true);
  ASSERT_EQ(killed.Taken(), "");
  killed.Kill();
  WithoutFilePrivileges ordinary_user;
  ASSERT_TRUE(Exists(kLockFile)) << "a program killed outright leaves its lock file";
  platform::FolderLock next;
  EXPECT_EQ(next.Take("."), "");
  EXPECT_TRUE(ReadFile(kLockFile).starts_with(std::to_string(getpid()) + " "));
}

// A lock file names its holder by process number and start: a number now given to a process that
// started at another time is no holder.
TEST(FolderLock, ALockFileOfANumberGivenToAnotherProcessIsStale) {
  TempFolder folder;
  WriteFile(kLockFile, std::to_string(getppid()) + " 1 " + HostName() + "\n");
  MakeUnreadable();
  WithoutFilePrivileges ordinary_user;
  platform::FolderLock lock;
  EXPECT_EQ(lock.Take("."), "");
  EXPECT_TRUE(ReadFile(kLockFile).starts_with(std::to_string(getpid()) + " "));
}

// A lock file of another machine (a folder shared over the network) cannot be checked from here.
TEST(FolderLock, ALockFileOfAnotherMachineHoldsTheFolder) {
  TempFolder folder;
  WriteFile(kLockFile, "4242 77 elsewhere\n");
  MakeUnreadable();
  WithoutFilePrivileges ordinary_user;
  platform::FolderLock lock;
  EXPECT_EQ(lock.Take("."), "is in use by process 4242 on elsewhere");
}

TEST(FolderLock, ALockFileThatNamesNoProgramIsReportedAndKept) {
  TempFolder folder;
  WriteFile(kLockFile, "not a lock\n");
  MakeUnreadable();
  WithoutFilePrivileges ordinary_user;
  platform::FolderLock lock;
  EXPECT_EQ(lock.Take("."),
            "is in use (its lock file .catalog-lock names no program; remove it if none works "
            "there)");
  EXPECT_EQ(ReadFile(kLockFile), "not a lock\n");
}

// A program that holds the kernel's lock keeps out one that cannot take it, which finds the holder
// in the kernel's table.
TEST(FolderLock, TheKernelsLockKeepsOutAProgramThatCannotTakeIt) {
  TempFolder folder;
  OtherProgram first(false);
  ASSERT_EQ(first.Taken(), "");
  EXPECT_FALSE(Exists(kLockFile)) << "the kernel's lock makes no file";
  MakeUnreadable();
  WithoutFilePrivileges ordinary_user;
  platform::FolderLock second;
  EXPECT_EQ(second.Take("."), "is in use by " + Named(first.Process()));
  EXPECT_FALSE(Exists(kLockFile));
}

// And a program that can take the kernel's lock respects a lock file of one that could not.
TEST(FolderLock, ALockFileKeepsOutAProgramThatTakesTheKernelsLock) {
  TempFolder folder;
  MakeUnreadable();
  OtherProgram first(true);
  ASSERT_EQ(first.Taken(), "");
  ASSERT_EQ(chmod(".", 0700), 0);
  platform::FolderLock second;
  EXPECT_EQ(second.Take("."), "is in use by " + Named(first.Process()));
}

// A folder that can be entered only: neither lock can be taken, and the refusal says why.
TEST(FolderLock, WhereNeitherLockCanBeTakenTheRefusalSaysWhy) {
  TempFolder folder;
  ASSERT_EQ(chmod(".", 0100), 0);
  WithoutFilePrivileges ordinary_user;
  platform::FolderLock lock;
  EXPECT_EQ(lock.Take("."),
            "cannot be locked (no lock on the folder: Permission denied; no lock file "
            ".catalog-lock: Permission denied)");
}

// The whole program in such a folder: a second start is refused with the holder's line before the
// terminal is touched; alone, it runs and leaves no lock file.
TEST(FolderLock, TheProgramWorksAloneInAFolderWithoutTheKernelsLock) {
  TempFolder folder;
  std::filesystem::copy_file(testing_support::DemoArchive(), "CATALOG.VRX");
  MakeUnreadable();
  {
    OtherProgram first(true);
    ASSERT_EQ(first.Taken(), "");
    WithoutFilePrivileges ordinary_user;
    platform::ScriptedTerminal terminal;
    terminal.Enter();
    testing::internal::CaptureStderr();
    EXPECT_EQ(testing_support::RunWholeProgram(terminal), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "catalog: " + folder.Path() + " is in use by " + Named(first.Process()) + "\n");
    EXPECT_TRUE(terminal.Waits().empty());
  }
  {
    WithoutFilePrivileges ordinary_user;
    platform::ScriptedTerminal terminal;
    terminal.Enter().Extended(platform::kScanEnd).Enter();  // the opening screen, then Quit
    EXPECT_EQ(testing_support::RunWholeProgram(terminal), 0);
  }
  ASSERT_EQ(chmod(".", 0700), 0);
  EXPECT_EQ(testing_support::FolderEntries(), std::vector<std::string>{"CATALOG.VRX"});
}

}  // namespace
