// The printer channels: the choice by CATALOG_PRINTER, the readiness rules, the bytes each channel
// gets, the write fault and the line that names what failed, and the break key while printing.
#include "platform/print/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/runtime.h"
#include "support/printer_devices.h"
#include "support/test_support.h"

namespace {

using testing_support::Exists;
using testing_support::NamedPipe;
using testing_support::PseudoTerminal;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

// The channel is chosen from process-wide settings, so TearDown resets the variable and the
// library name for the next test. ErrorOf turns the exception that ends a run into a code and a
// cause that the tests can compare.
class Printer : public testing::Test {
 protected:
  void TearDown() override {
    unsetenv("CATALOG_PRINTER");
    platform::SetPrintServerLibrary("libcups.so.2");
  }
  static void Use(const std::string& setting) { setenv("CATALOG_PRINTER", setting.c_str(), 1); }

  // Runs `body`; the run-time error code it ends with, or 0. The report's line before the
  // run-time error is kept in cause_.
  int ErrorOf(const std::function<void()>& body) {
    // Cleared first, so that a run without a fault, or one ended by the break key, does not show
    // the cause of an earlier call.
    cause_.clear();
    try {
      body();
    } catch (const platform::ProgramStop& stop) {
      // A break carries no report, so there is no cause to cut out and cause_ stays empty.
      if (stop.exit_code == platform::kBreakExitCode) {
        EXPECT_EQ(stop.report, "");
        return stop.exit_code;
      }
      // The report is the cause followed by the run-time error text. That text is rebuilt here
      // from the code and the place, checked as the ending, and cut off; what remains is the cause
      // with its line end.
      const std::string error =
          platform::RunTimeErrorReport(stop.exit_code, platform::kPlacePrinterWrite);
      EXPECT_TRUE(stop.report.ends_with(error)) << stop.report;
      // The min matters when the report is shorter than the expected ending: the subtraction then
      // gives 0 and an empty cause, where an unsigned difference would wrap to a huge length.
      cause_ =
          stop.report.substr(0, stop.report.size() - std::min(error.size(), stop.report.size()));
      return stop.exit_code;
    }
    return 0;
  }
  // The code a job of one line ends with.
  int PrintOneLine() {
    // All three calls are inside ErrorOf because a fault may surface at the start, in the line or
    // at the end of the job; callers see one code whichever it was.
    return ErrorOf([] {
      platform::BeginPrintJob();
      platform::PrintLine("lost");
      platform::EndPrintJob();
    });
  }

  TempFolder folder_;
  std::string cause_;
};

TEST_F(Printer, TheSettingPicksTheChannel) {
  using platform::PrinterChannel;
  struct Case {
    const char* setting;
    PrinterChannel channel;
    const char* name;
  };
  // The print server and file channels drop their prefix from the name, while a device keeps its
  // whole path. A setting that matches no prefix is kept whole as the name. The match is
  // case-sensitive, as "CUPS:x" shows, and an absolute path outside /dev/ needs "file:". Null
  // stands for an unset variable and gives the same choice as an empty one.
  const std::vector<Case> cases = {
      {nullptr, PrinterChannel::kPrintServer, ""},
      {"", PrinterChannel::kPrintServer, ""},
      {"cups:Office_Laser", PrinterChannel::kPrintServer, "Office_Laser"},
      {"cups:", PrinterChannel::kPrintServer, ""},
      {"/dev/lp0", PrinterChannel::kDevice, "/dev/lp0"},
      {"/dev/usb/lp1", PrinterChannel::kDevice, "/dev/usb/lp1"},
      {"file:/tmp/letters.txt", PrinterChannel::kFile, "/tmp/letters.txt"},
      {"file:out.txt", PrinterChannel::kFile, "out.txt"},
      {"lp0", PrinterChannel::kNone, "lp0"},
      {"CUPS:x", PrinterChannel::kNone, "CUPS:x"},
      {"/tmp/x", PrinterChannel::kNone, "/tmp/x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting == nullptr ? "(unset)" : c.setting);
    const platform::PrinterChoice choice = platform::ChoosePrinter(c.setting);
    EXPECT_EQ(choice.channel, c.channel);
    EXPECT_EQ(choice.name, c.name);
  }
}

TEST_F(Printer, StatusByteRule) {
  struct Case {
    // The device's major number decides how the driver's byte is read: on Linux 6 is the parallel
    // port and 180 is USB.
    unsigned major;
    int driver_status;
    bool ready;
    const char* meaning;
  };
  // The parallel port's register: bit 7 not busy, bit 6 acknowledge (active low), bit 5 paper
  // out, bit 4 selected, bit 3 error line (active low).
  const std::vector<Case> cases = {
      {.major = 6, .driver_status = 0xD8, .ready = true, .meaning = "not busy, selected, no error"},
      {.major = 6, .driver_status = 0xDF, .ready = true, .meaning = "bits 0-2 are ignored"},
      {.major = 6, .driver_status = 0x98, .ready = true, .meaning = "bit 6 is ignored"},
      {.major = 6, .driver_status = 0x58, .ready = false, .meaning = "busy"},
      {.major = 6, .driver_status = 0xF8, .ready = false, .meaning = "out of paper"},
      {.major = 6, .driver_status = 0xC8, .ready = false, .meaning = "not selected"},
      {.major = 6, .driver_status = 0xD0, .ready = false, .meaning = "error"},
      {.major = 6, .driver_status = 0x00, .ready = false, .meaning = "nothing connected"},
      {.major = 180, .driver_status = 0x18, .ready = true, .meaning = "USB: selected, no error"},
      {.major = 180, .driver_status = 0x38, .ready = false, .meaning = "USB: out of paper"},
      {.major = 180, .driver_status = 0x10, .ready = false, .meaning = "USB: error"},
      {.major = 180, .driver_status = 0x08, .ready = false, .meaning = "USB: not selected"},
  };
  // The busy bit counts only for the parallel port: 0x58 lacks bit 7 and is busy there, while
  // USB's 0x18 lacks it too and is ready. The error bit changes its sense on the way to the
  // service's byte: the driver's 0x98 is ready, but 0x98 given straight to the rule below is an
  // error.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meaning);
    EXPECT_EQ(
        platform::PrinterStatusReady(platform::PrinterServiceStatus(c.major, c.driver_status)),
        c.ready);
  }
  // The rule itself, on the printer service's byte.
  EXPECT_TRUE(platform::PrinterStatusReady(0x90));
  // 0xD7 has bits 7 and 4 set and bits 5 and 3 clear, which is all the rule asks for; bit 6 and
  // bits 0-2 are set here and make no difference.
  EXPECT_TRUE(platform::PrinterStatusReady(0xD7));
  // From here one condition fails at a time: error bit set, out of paper, not selected, busy.
  EXPECT_FALSE(platform::PrinterStatusReady(0x98));
  EXPECT_FALSE(platform::PrinterStatusReady(0xB0));
  EXPECT_FALSE(platform::PrinterStatusReady(0x80));
  EXPECT_FALSE(platform::PrinterStatusReady(0x10));
}

// The input is in code page 437, the result in UTF-8. Carriage return, line feed and form feed
// pass through so that lines and pages still end; a tab is not among them and comes out as its
// glyph.
TEST_F(Printer, ReadableTextUsesTheScreenGlyphsButKeepsLineControls) {
  EXPECT_EQ(platform::ReadableText("Ab 1"), "Ab 1");
  EXPECT_EQ(platform::ReadableText("\r\n\f"), "\r\n\f");
  EXPECT_EQ(platform::ReadableText("\x1B\xB3\x1A\xFB"), "←│→√");
  EXPECT_EQ(platform::ReadableText("M\x81nster \xCD\xC4"), "Münster ═─");
  EXPECT_EQ(platform::ReadableText("\t\x07"), "○•");
}

TEST_F(Printer, AFileIsReadyWhenItCanBeAppendedTo) {
  ASSERT_EQ(mkdir("folder", 0755), 0);
  WriteFile("existing.txt", "x");
  struct Case {
    std::string setting;
    bool ready;
  };
  // Ready means that the file could be opened for appending, not that a write will succeed:
  // /dev/full passes here and fails in the write test below. For a file that does not exist yet
  // the folder decides.
  const std::vector<Case> cases = {
      {"file:existing.txt", true},
      {"file:" + folder_.Path() + "/existing.txt", true},
      {"file:new.txt", true},
      {"file:folder/new.txt", true},
      {"file:missing-folder/new.txt", false},
      {"file:folder", false},
      {"file:", false},
      {"file:/dev/full", true},
      {"printer", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    Use(c.setting);
    EXPECT_EQ(platform::PrinterReady(), c.ready);
  }
  EXPECT_FALSE(Exists("new.txt")) << "the test creates nothing";
  EXPECT_FALSE(Exists("folder/new.txt"));
}

TEST_F(Printer, AFileGetsTheLetterAsTextAppended) {
  WriteFile("out.txt", "before\r\n");
  Use("file:out.txt");
  platform::BeginPrintJob();
  // An empty line still sends its line end, so it shows as a blank line in the file.
  platform::PrintLine("");
  platform::PrintLine("\x1B\xB3 M\x81nster");
  platform::PrintLine("\f");
  EXPECT_EQ(ReadFile("out.txt"), "before\r\n\r\n←│ Münster\r\n\f\r\n")
      << "each line goes out as it is printed, in UTF-8 with the screen's glyphs";
  platform::EndPrintJob();
  Use("file:new.txt");
  // A line printed outside a job opens one itself, with the setting in force at that moment.
  platform::PrintLine("no explicit begin");
  platform::EndPrintJob();
  EXPECT_EQ(ReadFile("new.txt"), "no explicit begin\r\n");
}

// Unlike a file, a device gets no translation to glyphs: escape, bell and tab must arrive as the
// printer's own control codes. Only the carriage return and line feed after each line are added.
TEST_F(Printer, ADeviceGetsTheBytesUnchanged) {
  PseudoTerminal line;
  Use(line.Path());
  ASSERT_TRUE(platform::PrinterReady()) << platform::PrinterNotReadyReason();
  platform::BeginPrintJob();
  platform::PrintLine("\x1B\xB3 M\x81nster\x07\t");
  platform::PrintLine("\f");
  platform::EndPrintJob();
  EXPECT_EQ(line.Received(), "\x1B\xB3 M\x81nster\x07\t\r\n\f\r\n");
}

TEST_F(Printer, ADeviceIsReadyWhenItOpensAndItsStatusPasses) {
  Use("/dev/null");  // no printer status: ready because it opens
  EXPECT_TRUE(platform::PrinterReady());
  Use("/dev/no-such-printer");
  EXPECT_FALSE(platform::PrinterReady());
  // The bare prefix is enough to choose the device channel, but it names a folder, which cannot be
  // opened for writing.
  Use("/dev/");
  EXPECT_FALSE(platform::PrinterReady());
}

TEST_F(Printer, WriteFailuresEndWithDeviceWriteFaultAndSayWhy) {
  struct Case {
    std::string setting;
    std::string cause;  // the line before the run-time error
  };
  // The faults come from different steps: /dev/full accepts the open and refuses the data, the
  // missing folder fails at the open, and "nothing" has no channel to open. All end with code 160.
  // The cause quotes the setting with its prefix, and the line break in the last setting becomes a
  // question mark so that the cause stays on one line.
  const std::vector<Case> cases = {
      {.setting = "/dev/full", .cause = "catalog: printer /dev/full: No space left on device\n"},
      {.setting = "file:/dev/full",
       .cause = "catalog: printer file:/dev/full: No space left on device\n"},
      {.setting = "file:missing-folder/out.txt",
       .cause = "catalog: printer file:missing-folder/out.txt: No such file or directory\n"},
      {.setting = "nothing", .cause = "catalog: CATALOG_PRINTER=nothing: names no printer\n"},
      {.setting = "file:no\nfolder/out.txt",
       .cause = "catalog: printer file:no?folder/out.txt: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    Use(c.setting);
    EXPECT_EQ(PrintOneLine(), 160);
    EXPECT_EQ(cause_, c.cause);
  }
  // After a fault the next job starts afresh.
  Use("file:out.txt");
  // A failed job must leave no state behind: if it stayed open or marked as failed, this job would
  // not reach the new file.
  EXPECT_EQ(ErrorOf([] {
              platform::BeginPrintJob();
              platform::PrintLine("fine");
              platform::EndPrintJob();
            }),
            0);
  EXPECT_EQ(ReadFile("out.txt"), "fine\r\n");
}

TEST_F(Printer, APipeWithoutAReaderIsNotReady) {
  NamedPipe pipe("printer.pipe");
  // The same pipe is tried as a device and as a file, since both channels need the check for a
  // reader.
  for (const std::string& setting : {pipe.DevicePath(), std::string("file:printer.pipe")}) {
    SCOPED_TRACE(setting);
    Use(setting);
    const std::string noun =
        setting.starts_with("file:") ? "The file printer.pipe" : "The printer " + setting;
    EXPECT_FALSE(platform::PrinterReady());
    EXPECT_EQ(platform::PrinterNotReadyReason(),
              noun + " is not ready: nothing reads from its pipe.");
    ASSERT_GE(pipe.OpenReader(), 0);
    EXPECT_TRUE(platform::PrinterReady());
    EXPECT_EQ(platform::PrinterNotReadyReason(), "");
    // Without this the second setting would start with a reader already there and its first check
    // would fail.
    pipe.CloseReader();
  }
}

// A reader that leaves between the test and the letter: the letter's open does not wait for a new
// one. Should it wait, a reader comes after a bound, so that the test ends and fails.
TEST_F(Printer, OpeningAPipeWithoutAReaderDoesNotWait) {
  NamedPipe pipe("printer.pipe");
  for (const std::string& setting : {pipe.DevicePath(), std::string("file:printer.pipe")}) {
    SCOPED_TRACE(setting);
    Use(setting);
    std::promise<void> ended;
    // Sleeps until `ended` is set or 20 seconds have passed. A write-only open that waits for a
    // reader would hang the test; the late reader releases it, and the code then differs from the
    // 160 expected.
    std::thread rescue([&, ended_future = ended.get_future()] {
      if (ended_future.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
        pipe.OpenReader();
      }
    });
    const int code = PrintOneLine();
    // Set before the join, or the join would last the full 20 seconds. The reader is closed only
    // after the join, when the other thread can no longer open it.
    ended.set_value();
    rescue.join();
    pipe.CloseReader();
    EXPECT_EQ(code, 160);
    EXPECT_EQ(cause_, "catalog: printer " + setting + ": not ready: nothing reads from its pipe\n");
  }
}

// The terminal the program runs on is no printer, by whatever name it is reached: the letter would
// print over the screen. Another terminal line is a device like any other.
TEST_F(Printer, TheProgramsOwnTerminalIsNoPrinter) {
  PseudoTerminal own;
  PseudoTerminal other;
  struct Case {
    std::string setting;
    std::string reason;  // empty: ready
  };
  const std::string own_terminal = " is the terminal this program runs on.";
  // The first six settings are names for one terminal, so comparing the setting's text with a path
  // would not be enough. The last is a different terminal line and must print normally.
  const std::vector<Case> cases = {
      {.setting = "/dev/tty", .reason = "The printer /dev/tty" + own_terminal},
      {.setting = own.Path(), .reason = "The printer " + own.Path() + own_terminal},
      {.setting = "/dev/stdout", .reason = "The printer /dev/stdout" + own_terminal},
      {.setting = "/dev/fd/0", .reason = "The printer /dev/fd/0" + own_terminal},
      {.setting = "file:/dev/tty", .reason = "The file /dev/tty" + own_terminal},
      {.setting = "file:" + own.Path(), .reason = "The file " + own.Path() + own_terminal},
      {.setting = other.Path(), .reason = ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    Use(c.setting);
    // The answers come back as one string, joined by bars: readiness, the reason and, if printing
    // ended in a fault, its report. A ready printer gives "ready|" with nothing after it.
    const std::string seen = testing_support::OnOwnTerminal(own.Path(), [] {
      std::string answer = platform::PrinterReady() ? "ready|" : "not ready|";
      answer += platform::PrinterNotReadyReason();
      // Prints even when the printer is not ready, because the job itself must also refuse the
      // terminal and not rely on the caller having asked first.
      try {
        platform::BeginPrintJob();
        platform::PrintLine("over the screen");
        platform::EndPrintJob();
      } catch (const platform::ProgramStop& stop) {
        answer += "|" + stop.report;
      }
      return answer;
    });
    if (c.reason.empty()) {
      EXPECT_EQ(seen, "ready|");
      EXPECT_EQ(other.Received(), "over the screen\r\n");
    } else {
      EXPECT_EQ(seen, "not ready|" + c.reason + "|catalog: printer " + c.setting +
                          ": the terminal this program runs on\n" +
                          platform::RunTimeErrorReport(160, platform::kPlacePrinterWrite));
    }
    EXPECT_EQ(own.Received(), "") << "nothing is printed over the screen";
  }
}

// Does nothing on purpose: a handler is needed for the signal to break off a waiting call.
// Ignoring the signal would not interrupt the call, and the default action would end the process.
void Interrupt(int) {}

// The break key while a printer takes no more: the write that waits is interrupted and the run
// ends as the break key ends it everywhere, not with a write fault.
TEST_F(Printer, TheBreakKeyEndsAPrintThatWaits) {
  NamedPipe pipe("printer.pipe");
  // The reader is opened but nothing is read from it, so the pipe fills up and the writer has to
  // wait.
  const int reader = pipe.OpenReader();
  ASSERT_GE(reader, 0);
  const int capacity = fcntl(reader, F_GETPIPE_SZ);
  struct sigaction action {};
  struct sigaction saved {};
  // The flags stay zero, without SA_RESTART, so an interrupted write returns with EINTR instead of
  // being resumed by the system.
  action.sa_handler = Interrupt;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(sigaction(SIGUSR1, &action, &saved), 0);
  Use(pipe.DevicePath());
  platform::ClearStopRequests();
  std::atomic<bool> ended{false};
  const pthread_t printing = pthread_self();
  std::thread breaking([&] {
    // The pipe counts as full within 4096 bytes of its capacity, since small writes need not fill
    // it to the last byte; with a capacity of 65536 that is from 61440 on. `ended` also stops the
    // loop, in case printing ends before the pipe is full.
    int waiting = 0;
    // Until the pipe is (about) full: the printing write waits from then on.
    while (!ended && (ioctl(reader, FIONREAD, &waiting) != 0 || waiting + 4096 < capacity)) {
      std::this_thread::yield();
    }
    platform::RequestBreak();
    // One signal could arrive just before the write starts to wait and be lost, so it is repeated
    // every millisecond until printing has ended.
    while (!ended) {
      pthread_kill(printing, SIGUSR1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  const std::string line(200, 'x');
  int code = 0;
  std::string echo;
  try {
    platform::BeginPrintJob();
    // More than the pipe can hold: with a capacity of 65536 this is 1310 lines of 202 bytes with
    // their line ends, 264620 bytes in all.
    for (int i = 0; i < 4 * capacity / 200; ++i) platform::PrintLine(line);
    platform::EndPrintJob();
  } catch (const platform::ProgramStop& stop) {
    code = stop.exit_code;
    echo = stop.echo;
    EXPECT_EQ(stop.report, "");
  }
  // Has to precede the join, because the other thread sends signals until it sees this. The old
  // handler is put back only after the join, when no further signal can be sent to meet the
  // default action.
  ended = true;
  breaking.join();
  sigaction(SIGUSR1, &saved, nullptr);
  platform::ClearStopRequests();
  EXPECT_EQ(code, 255);
  EXPECT_EQ(echo, "^C\n");
}

// A printer that fails while the break key is pending (a write or a close it interrupted): the
// run ends as the break key ends it.
TEST_F(Printer, AFaultWhileTheBreakKeyIsPendingEndsAsTheBreakKey) {
  Use("/dev/full");
  // The request is already pending when the device refuses the data, so both endings are possible
  // and the break key must win.
  platform::RequestBreak();
  const int code = PrintOneLine();
  // The request belongs to the process; left pending, it could end a later test's print.
  platform::ClearStopRequests();
  EXPECT_EQ(code, 255);
  EXPECT_EQ(cause_, "");
}

TEST_F(Printer, WithoutThePrintServerLibraryNoQueueIsReady) {
  platform::SetPrintServerLibrary("libcatalog-no-such-library.so.9");
  struct Case {
    const char* setting;
    const char* cause;
  };
  // Without a queue name the cause speaks of the default printer, so "" and "cups:" share one
  // wording; a named queue is quoted with its setting.
  const std::vector<Case> cases = {
      {"", "the print server's default printer: the print server's library is not installed"},
      {"cups:", "the print server's default printer: the print server's library is not installed"},
      {"cups:Office", "printer cups:Office: the print server's library is not installed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    Use(c.setting);
    EXPECT_FALSE(platform::PrinterReady());
    EXPECT_EQ(ErrorOf([] {
                platform::BeginPrintJob();
                platform::PrintLine("collected");
                platform::EndPrintJob();
              }),
              160);
    EXPECT_EQ(cause_, "catalog: " + std::string(c.cause) + "\n");
  }
  // An unset variable also means the default queue, so it fails for the same missing library.
  unsetenv("CATALOG_PRINTER");
  EXPECT_FALSE(platform::PrinterReady());
}

TEST_F(Printer, AQueueThatDoesNotExistIsNotReady) {
  // Whatever print server this machine has (or none), it has no queue of this name.
  Use("cups:catalog-test-no-such-queue");
  // Only readiness is checked: the reason depends on whether this machine has the library and a
  // running server.
  EXPECT_FALSE(platform::PrinterReady());
}

}  // namespace
